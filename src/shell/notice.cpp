#include "shell/notice.h"

#include <string>
#include <vector>

#include "ui/double_frame.h"

namespace forkwise {

constexpr std::array<std::string_view, 13> kNoticeProse = {
    "Forkwise plans meals and recipes for people on a controlled diet, and for",
    "diabetics above all. It shows the calories, protein, carbohydrate and fat",
    "of common foods with their diabetic food exchanges, totals a meal or a",
    "recipe, divides a recipe into servings, prints the results, and lets you",
    "add foods of your own to its data base.",
    "",
    "You may copy this program and give copies to others, as long as all of its",
    "files go together, unchanged, and no more than the cost of copying is",
    "asked for them. Its food values come from public-domain US food data.",
    "",
    "Forkwise is a planning aid, not medical advice. Do not begin or change a",
    "diet without consulting your physician, and read WARRANTY in the main",
    "menu before you rely on any figure. HELP explains how to use the program.",
};

namespace {

constexpr std::string_view kVersion = "                                Version 3.5";
// Rows 19 to 21 of the box would hold a postal address; this release names
// none, so they stay empty.
constexpr int kAddressRows = 3;
constexpr std::string_view kPrompt = "press space bar to continue";
// Between the bars of columns 2 and 79; the text starts at column 4.
constexpr std::size_t kInside = 76;

// The 20 lines as code page 437.
std::vector<std::string> notice_lines() {
  std::vector<std::string> lines{std::string(kVersion), box_top_line(kInside)};
  for (const auto text : kNoticeProse) lines.push_back(box_text_line(text, kInside));
  for (int i = 0; i < kAddressRows; ++i) lines.push_back(box_text_line("", kInside));
  lines.push_back(box_text_line(kPrompt, kInside));
  lines.push_back(box_bottom_line(kInside));
  return lines;
}

}  // namespace

void show_notice(Console& console) {
  console.locate(4, 1);
  for (const auto& line : notice_lines()) console.print_line(line);
}

}  // namespace forkwise
