#include "screens/suggestion_picker.h"

#include <algorithm>
#include <array>

#include "fooddb/food_lookup.h"
#include "ui/box_chars.h"
#include "ui/clear_rows.h"
#include "ui/colors.h"
#include "ui/pick_suggestion.h"

namespace forkwise {

namespace {

constexpr int kRuleLength = 79;
constexpr std::array<int, 4> kSeparatorColumns = {16, 32, 48, 64};

constexpr std::string_view kNotFoundEntry =
    "I did not find that. Use arrows to select one of these or press Esc to back up.";
constexpr std::string_view kNotFoundFoodData =
    "I did not find that. Use arrows to select one of these or press Esc to retry.";

void draw_separators(Console& console, int first_row, int last_row) {
  for (int row = first_row; row <= last_row; ++row) {
    for (const int column : kSeparatorColumns) {
      console.locate(row, column);
      console.print_text("|");
    }
  }
}

// The first `limit` similar names: the PickList the picker sees. Where none
// of the names that share the first two characters holds the words typed
// ("chocolate chip cookies" among the "ch" names), the names holding the
// most of those words come first, then the others; where no name holds a
// word and none shares the two characters, nothing.
std::vector<std::string> pick_list(const FoodTable& table, std::string_view lookup, int limit) {
  std::vector<std::string> names = similar_names(table, lookup);
  const bool held = std::any_of(names.begin(), names.end(),
                                [&](const std::string& name) { return name_holds_every_word(name, lookup); });
  if (!held) {
    std::vector<std::string> offered = names_holding_most_words(table, lookup);
    for (std::string& name : names) {
      if (std::find(offered.begin(), offered.end(), name) == offered.end())
        offered.push_back(std::move(name));
    }
    names = std::move(offered);
  }
  if (names.size() > static_cast<std::size_t>(limit)) names.resize(static_cast<std::size_t>(limit));
  return names;
}

// Both screens' picker: from the first column, ordinary text on black.
constexpr PickLayout picker_layout(float top_row) {
  return {.top_row = top_row, .column = 1, .foreground = kTextColor, .background = kScreenBackground};
}

// The picker over the names, or over the one entry that says there are
// none; what became of it.
SuggestionPick pick(Console& console, std::vector<std::string> names, float top_row) {
  const bool none = names.empty();
  if (none) names.emplace_back(kNoSuggestions);
  const std::optional<std::string> taken = pick_suggestion(console, names, picker_layout(top_row));
  if (!taken) return PickerEscaped{};
  if (none) return NothingToOffer{};
  return PickedName{*taken};
}

}  // namespace

SuggestionPick offer_suggestions_entry(Console& console, const FoodTable& table, std::string_view lookup) {
  constexpr int kTopRow = 5;
  clear_rows_upward(console, 22, 2);
  console.color(kFrameColor);
  const std::string rule(kRuleLength, kDoubleHorizontal);
  console.locate(3, 1);
  console.print_text(rule);
  console.locate(17, 1);
  console.print_text(rule);
  console.locate(4, 1);
  console.color(kItemColor);
  console.print_text(kNotFoundEntry);
  console.color(kSystemColor);
  std::vector<std::string> names = pick_list(table, lookup, kPickMaxShown);
  draw_separators(console, kTopRow, kTopRow + kPickRowsPerColumn - 1);
  const SuggestionPick picked = pick(console, std::move(names), kTopRow);
  console.color(kTextColor);
  return picked;
}

SuggestionPick offer_suggestions_food_data(Console& console, const FoodTable& table,
                                           std::string_view lookup) {
  constexpr int kTopRow = 14;
  clear_rows_upward(console, 24, 14);
  console.locate(4, 2);
  console.color(kMessageColor);
  console.print_text(kNotFoundFoodData);
  console.color(kSystemColor);
  // From row 14 the picker has room for 73 - 14 = 59 entries; the sixtieth
  // similar name is left out rather than failing the picker's check.
  std::vector<std::string> names = pick_list(table, lookup, kPickRowBound - kTopRow);
  console.color(kMessageColor);
  draw_separators(console, kTopRow, kTopRow + kPickRowsPerColumn - 1);
  const SuggestionPick picked = pick(console, std::move(names), kTopRow);
  console.locate(kPickFallbackMessageRow, 2);
  console.write_blanks(77);
  console.locate(1, 1);
  return picked;
}

}  // namespace forkwise
