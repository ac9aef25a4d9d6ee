#include "plus/plus_search.h"

#include <array>

#include "plus/plus_screen.h"
#include "ui/colors.h"

namespace forkwise {

namespace {

constexpr int kColumn = 12;
constexpr int kInputRow = 14;
constexpr int kMessageRow = 16;
constexpr int kNoteRow = 19;
constexpr int kWidth = 80 - kColumn;

constexpr std::array<std::string_view, 4> kExplanation = {
    "ADD A FOOD FROM THE USDA FOOD DATA TO THE DATA BASE",
    "Type a few letters of each word of the food's name, without commas:",
    "every word must be found, in any case.   chedd chee    egg raw",
    "Then pick the food, pick a measure, check the entry and write it.",
};
constexpr int kExplanationRow = 7;

constexpr std::string_view kNothingFound = "NO USDA FOOD HOLDS ALL OF THESE WORDS.";
constexpr std::string_view kHint = "ENTER 'done' TO QUIT";
constexpr int kHintColumn = 60;

void draw_search_screen(Console& console) {
  draw_plus_heading(console);
  for (std::size_t i = 0; i < kExplanation.size(); ++i) {
    const int row = kExplanationRow + static_cast<int>(i) + (i > 0 ? 1 : 0);
    write_field(console, row, kColumn, kWidth, i == 0 ? kNoteColor : kTextColor, kExplanation[i]);
  }
  console.locate(25, kHintColumn);
  console.color(kTextColor);
  console.print_text(kHint);
}

}  // namespace

std::optional<SearchResult> search_usda_screen(Console& console, const UsdaFoods& foods,
                                               std::string_view note) {
  draw_search_screen(console);
  write_field(console, kNoteRow, kColumn, kWidth, kNoteColor, note);
  for (;;) {
    console.locate(kInputRow, kColumn);
    console.color(kTextColor);
    SearchResult result;
    result.words = console.input_text("SEARCH WORDS", Ask::kQuestion, AfterEnter::kStay);
    if (result.words == "done" || result.words == "DONE") return std::nullopt;
    // An answer the line input refused has moved the prompt down: start
    // again from a clean screen.
    draw_search_screen(console);
    if (result.words.find_first_not_of(' ') == std::string::npos) continue;
    result.found = search_usda_foods(foods, result.words);
    if (!result.found.empty()) return result;
    write_field(console, kMessageRow, kColumn, kWidth, kMessageColor, kNothingFound);
  }
}

}  // namespace forkwise
