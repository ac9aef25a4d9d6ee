/*
 * Looks up paper by its exact name and converts the printer's units to points to place the form on
 * the sheet.
 */
#include "printview/paper.h"

#include <array>

#include "printview/printed_page.h"

namespace forkwise {

namespace {

constexpr std::array kPapers{kLetter, kA4};

}  // namespace

std::optional<Paper> paper_named(std::string_view name) {
  for (const Paper& paper : kPapers) {
    if (paper.name == name) return paper;
  }
  return std::nullopt;
}

double across_points(int units) { return units * 72.0 / kUnitsPerInchAcross; }
double down_points(int units) { return units * 72.0 / kUnitsPerInchDown; }

PageOrigin page_origin(const Paper& paper) {
  // For letter, the 8-inch line is 576 points, leaving (612 - 576) / 2 = 18 at the left.
  return {(paper.width - across_points(kLineLength)) / 2,
          (paper.height - down_points(kFormLength)) / 2 + down_points(kTopMargin)};
}

}  // namespace forkwise
