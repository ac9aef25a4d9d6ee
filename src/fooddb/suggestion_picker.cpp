#include "fooddb/suggestion_picker.h"

#include <algorithm>
#include <array>

#include "console/keys.h"
#include "fooddb/food_lookup.h"
#include "shell/menu_select.h"

namespace forkwise {

namespace {

constexpr int kHighlightForeground = 10;
constexpr int kHighlightBackground = 0;
constexpr int kTextColor = 6;
// The picker's own bound: entries plus top row at most this.
constexpr int kPickerRowBound = 73;

// Five columns of twelve, each 16 screen columns wide.
constexpr int kRowsPerColumn = 12;
constexpr std::array<int, 5> kColumnStarts = {1, 17, 33, 49, 65};
constexpr int kMaxShown = kRowsPerColumn * static_cast<int>(kColumnStarts.size());

// The message line goes 15 rows below the top, or into the box at row 12
// when that would be below row 24.
constexpr int kMessageOffset = 15;
constexpr int kLastMessageRow = 24;
constexpr int kFallbackMessageRow = 12;
constexpr int kFallbackMessageColumn = 7;
constexpr std::string_view kStrikeEnter = "Strike Enter to accept ";
constexpr std::string_view kOrEsc = " or Esc to type your own entry.";

// What a key does. The codes are compared as plain numbers whatever the key
// (one character or two), so the digits and some capital letters act like
// the cursor keys: "P" (80) is Down, "H" (72) is Up, "8" is Up, and so on.
enum class Action { kAccept, kEscape, kStep, kFirst, kLast };
struct KeyAction {
  int code;
  Action action;
  int step;
};
constexpr KeyAction kKeyActions[] = {
    {13, Action::kAccept, 0}, {27, Action::kEscape, 0}, {72, Action::kStep, -1},  {56, Action::kStep, -1},
    {80, Action::kStep, 1},   {50, Action::kStep, 1},   {75, Action::kStep, -12}, {52, Action::kStep, -12},
    {77, Action::kStep, 12},  {54, Action::kStep, 12},  {71, Action::kFirst, 0},  {73, Action::kFirst, 0},
    {55, Action::kFirst, 0},  {57, Action::kFirst, 0},  {79, Action::kLast, 0},   {81, Action::kLast, 0},
    {49, Action::kLast, 0},   {51, Action::kLast, 0},
};

constexpr unsigned char kDoubleRule = 205;  // "═"
constexpr int kRuleLength = 79;
constexpr int kClearLength = 79;
constexpr std::array<int, 4> kSeparatorColumns = {16, 32, 48, 64};

constexpr std::string_view kNotFoundEntry =
    "I did not find that. Use arrows to select one of these or press Esc to back up.";
constexpr std::string_view kNotFoundFoodData =
    "I did not find that. Use arrows to select one of these or press Esc to retry.";

void clear_rows(Console& console, int first, int last) {
  for (int row = last; row >= first; --row) {
    console.locate(row, 1);
    console.write_blanks(kClearLength);
  }
}

void draw_separators(Console& console, int first_row, int last_row) {
  for (int row = first_row; row <= last_row; ++row) {
    for (const int column : kSeparatorColumns) {
      console.locate(row, column);
      console.print_text("|");
    }
  }
}

// The first `limit` similar names: the PickList the picker sees.
std::vector<std::string> pick_list(const FoodTable& table, std::string_view lookup, int limit) {
  std::vector<std::string> names = similar_names(table, lookup);
  if (names.size() > static_cast<std::size_t>(limit)) names.resize(static_cast<std::size_t>(limit));
  return names;
}

struct Picker {
  Console& console;
  const std::vector<std::string>& entries;
  int top_row;
  int foreground;
  int background;

  void write(int entry, int fg, int bg) const {
    console.color(fg, bg);
    console.locate(top_row + (entry - 1) % kRowsPerColumn,
                   kColumnStarts[static_cast<std::size_t>((entry - 1) / kRowsPerColumn)]);
    console.print_text(entries[static_cast<std::size_t>(entry - 1)]);
  }

  void write_message(int entry) const {
    const int row = top_row + kMessageOffset;
    if (row > kLastMessageRow) {
      console.locate(kFallbackMessageRow, kFallbackMessageColumn);
    } else {
      console.locate(row, 1);
    }
    console.color(kTextColor);
    console.print_text(kStrikeEnter);
    console.color(kHighlightForeground);
    console.print_text(entries[static_cast<std::size_t>(entry - 1)]);
    console.color(kTextColor);
    console.print_text(kOrEsc);
    // A line end on row 24 would scroll the whole screen at every key.
    if (console.cursor_row() < kLastMessageRow) console.print_line();
  }
};

}  // namespace

void pick_suggestion(Console& console, std::vector<std::string>& pick_list, float top_row, float column,
                     float foreground, float background, float /*row_spacing*/, std::string& picker_choice) {
  const int count = static_cast<int>(pick_list.size());
  if (!menu_arguments_ok(count, top_row, column, foreground, background, kPickerRowBound)) {
    bad_menu_parameters(console);
  }

  std::size_t width = 0;
  for (const std::string& entry : pick_list) width = std::max(width, entry.size());
  for (std::string& entry : pick_list) entry.resize(width, ' ');

  // There are places for five columns of twelve; entries past them are not
  // shown and cannot be reached.
  const int shown = std::min(count, kMaxShown);
  const Picker picker{console, pick_list, menu_position(top_row), static_cast<int>(foreground),
                      static_cast<int>(background)};
  for (int entry = 1; entry <= shown; ++entry) picker.write(entry, picker.foreground, picker.background);

  int current = 1;
  int previous = 1;
  for (;;) {
    picker.write(previous, picker.foreground, picker.background);
    picker.write(current, kHighlightForeground, kHighlightBackground);
    picker.write_message(current);
    previous = current;

    const int code = key_code(console.wait_key());
    const auto* found = std::find_if(std::begin(kKeyActions), std::end(kKeyActions),
                                     [code](const KeyAction& k) { return k.code == code; });
    if (found != std::end(kKeyActions)) {
      switch (found->action) {
        case Action::kAccept:
          picker_choice = pick_list[static_cast<std::size_t>(current - 1)];
          console.color(picker.foreground, picker.background);
          return;
        case Action::kEscape: console.color(picker.foreground, picker.background); return;
        case Action::kStep: current += found->step; break;
        case Action::kFirst: current = 1; break;
        case Action::kLast: current = shown; break;
      }
    }
    if (current < 1 || current > shown) current = 1;
  }
}

void offer_suggestions_entry(Console& console, const FoodTable& table, std::string_view lookup,
                             std::string& picker_choice) {
  constexpr int kTopRow = 5;
  clear_rows(console, 2, 22);
  console.color(3);
  const std::string rule(kRuleLength, static_cast<char>(kDoubleRule));
  console.locate(3, 1);
  console.print_text(rule);
  console.locate(17, 1);
  console.print_text(rule);
  console.locate(4, 1);
  console.color(4);
  console.print_text(kNotFoundEntry);
  console.color(7);
  std::vector<std::string> names = pick_list(table, lookup, kMaxShown);
  draw_separators(console, kTopRow, kTopRow + kRowsPerColumn - 1);
  pick_suggestion(console, names, kTopRow, 1, kTextColor, 0, 1, picker_choice);
  console.color(kTextColor);
}

void offer_suggestions_food_data(Console& console, const FoodTable& table, std::string_view lookup,
                                 std::string& picker_choice) {
  constexpr int kTopRow = 14;
  clear_rows(console, 14, 24);
  console.locate(4, 2);
  console.color(12);
  console.print_text(kNotFoundFoodData);
  console.color(7);
  // From row 14 the picker has room for 73 - 14 = 59 entries; the sixtieth
  // similar name is left out rather than failing the picker's check.
  std::vector<std::string> names = pick_list(table, lookup, kPickerRowBound - kTopRow);
  console.color(12);
  draw_separators(console, kTopRow, kTopRow + kRowsPerColumn - 1);
  pick_suggestion(console, names, kTopRow, 1, kTextColor, 0, 1, picker_choice);
  console.locate(kFallbackMessageRow, 2);
  console.write_blanks(77);
  console.locate(1, 1);
}

}  // namespace forkwise
