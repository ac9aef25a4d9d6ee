#include "ui/pick_suggestion.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/keys.h"
#include "ui/colors.h"
#include "ui/menu_select.h"

namespace forkwise {

namespace {

// Five columns of twelve, each 16 screen columns wide.
constexpr std::array<int, 5> kColumnStarts = {1, 17, 33, 49, 65};
static_assert(kPickMaxShown == kPickRowsPerColumn * static_cast<int>(kColumnStarts.size()));

// The message line goes 15 rows below the top, or into the box at row 12
// when that would be below row 24.
constexpr int kMessageOffset = 15;
constexpr int kLastMessageRow = 24;
constexpr int kFallbackMessageColumn = 7;
constexpr std::string_view kStrikeEnter = "Strike Enter to accept ";
constexpr std::string_view kOrEsc = " or Esc to type your own entry.";

// What a key does. The codes are compared as plain numbers whatever the key
// (one character or two), so the digits and some capital letters act like
// the cursor keys: "P" (80) is Down, "H" (72) is Up, "8" is Up, and so on.
enum class Action { kAccept, kEscape, kStep, kFirst, kLast };
struct PickKey {
  int code;
  Action action;
  int step;
};
constexpr PickKey kPickKeys[] = {
    {13, Action::kAccept, 0}, {27, Action::kEscape, 0}, {72, Action::kStep, -1},  {56, Action::kStep, -1},
    {80, Action::kStep, 1},   {50, Action::kStep, 1},   {75, Action::kStep, -12}, {52, Action::kStep, -12},
    {77, Action::kStep, 12},  {54, Action::kStep, 12},  {71, Action::kFirst, 0},  {73, Action::kFirst, 0},
    {55, Action::kFirst, 0},  {57, Action::kFirst, 0},  {79, Action::kLast, 0},   {81, Action::kLast, 0},
    {49, Action::kLast, 0},   {51, Action::kLast, 0},
};

struct Picker {
  Console& console;
  const std::vector<std::string>& entries;
  int top_row;
  int foreground;
  int background;

  void write(int entry, int fg, int bg) const {
    console.color(fg, bg);
    console.locate(top_row + (entry - 1) % kPickRowsPerColumn,
                   kColumnStarts[static_cast<std::size_t>((entry - 1) / kPickRowsPerColumn)]);
    console.print_text(entries[static_cast<std::size_t>(entry - 1)]);
  }

  void write_message(int entry) const {
    const int row = top_row + kMessageOffset;
    if (row > kLastMessageRow) {
      console.locate(kPickFallbackMessageRow, kFallbackMessageColumn);
    } else {
      console.locate(row, 1);
    }
    console.color(kTextColor);
    console.print_text(kStrikeEnter);
    console.color(kHighlightColor);
    console.print_text(entries[static_cast<std::size_t>(entry - 1)]);
    console.color(kTextColor);
    console.print_text(kOrEsc);
    // A line end on row 24 would scroll the whole screen at every key.
    if (console.cursor_row() < kLastMessageRow) console.print_line();
  }
};

}  // namespace

std::optional<std::string> pick_suggestion(Console& console, std::vector<std::string>& pick_list,
                                           const PickLayout& layout) {
  const int count = static_cast<int>(pick_list.size());
  if (!menu_arguments_ok(count, layout.top_row, layout.column, layout.foreground, layout.background,
                         kPickRowBound)) {
    bad_menu_parameters(console);
  }

  std::size_t width = 0;
  for (const std::string& entry : pick_list) width = std::max(width, entry.size());
  for (std::string& entry : pick_list) entry.resize(width, ' ');

  // There are places for five columns of twelve; entries past them are not
  // shown and cannot be reached.
  const int shown = std::min(count, kPickMaxShown);
  const Picker picker{console, pick_list, menu_position(layout.top_row), static_cast<int>(layout.foreground),
                      static_cast<int>(layout.background)};
  for (int entry = 1; entry <= shown; ++entry) picker.write(entry, picker.foreground, picker.background);

  // Keys typed before the picker opened were meant for the prompts after
  // the name (its quantity, the next name): only a key pressed while it is
  // shown picks, as a list throws away what was typed before it started.
  console.discard_typeahead();
  int current = 1;
  int previous = 1;
  for (;;) {
    picker.write(previous, picker.foreground, picker.background);
    picker.write(current, kHighlightColor, kScreenBackground);
    picker.write_message(current);
    previous = current;

    const int code = key_code(console.wait_key());
    const auto* found = std::find_if(std::begin(kPickKeys), std::end(kPickKeys),
                                     [code](const PickKey& k) { return k.code == code; });
    if (found != std::end(kPickKeys)) {
      switch (found->action) {
        case Action::kAccept:
          console.color(picker.foreground, picker.background);
          return pick_list[static_cast<std::size_t>(current - 1)];
        case Action::kEscape: console.color(picker.foreground, picker.background); return std::nullopt;
        case Action::kStep: current += found->step; break;
        case Action::kFirst: current = 1; break;
        case Action::kLast: current = shown; break;
      }
    }
    if (current < 1 || current > shown) current = 1;
  }
}

}  // namespace forkwise
