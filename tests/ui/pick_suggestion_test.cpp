// The picker's list: its keys, its padding, its argument check and where
// its message line goes.
#include "ui/pick_suggestion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/program.h"
#include "support/food_base.h"
#include "support/golden.h"
#include "support/scripted.h"

namespace forkwise {
namespace {

using testing::padded_name;

// Entries as the picker gets them from the food table: names padded to 15.
std::vector<std::string> entries(int count) {
  std::vector<std::string> list;
  for (int i = 1; i <= count; ++i) list.push_back(padded_name("food" + std::to_string(i)));
  return list;
}

Key ext(int code) { return extended_key(code); }
const Key kEscKey(1, kEsc);

// Left and Right move by 12 entries: Right from 2 gives 14, and Left from 14 gives 2. A step that
// would leave the list goes to the first entry instead, so with 5 entries Right from 2 gives 1. Up
// on the first entry stays there, although Down on the last wraps.
TEST(SuggestionPicker, KeysMoveTheHighlight) {
  const Key up = ext(scan::kUp), down = ext(scan::kDown), left = ext(scan::kLeft), right = ext(scan::kRight);
  const Key home = ext(scan::kHome), end = ext(scan::kEnd), pgup = ext(scan::kPgUp), pgdn = ext(scan::kPgDn);
  // Unlike the menu, the picker goes by the key's code whether the key is plain or extended. A
  // capital P has code 80, the scan code of Down, and H has 72, that of Up, so these letters move
  // the highlight. Lower-case p has another code and does nothing.
  const struct {
    const char* what;
    int count;
    std::vector<Key> keys;
    int chosen;
  } cases[] = {
      {"Enter takes the first", 5, {}, 1},
      {"Down", 5, {down, down}, 3},
      {"Down on the last goes to the first", 5, {down, down, down, down, down}, 1},
      {"Up on the first stays", 5, {up}, 1},
      {"Up", 5, {down, down, up}, 2},
      {"Right past the end goes to the first", 5, {down, right}, 1},
      {"Left before the start goes to the first", 5, {down, down, left}, 1},
      {"Right goes to the next column", 20, {down, right}, 14},
      {"Left goes to the column before", 20, {down, right, left}, 2},
      {"End", 5, {end}, 5},
      {"PgDn", 5, {pgdn}, 5},
      {"Home", 5, {end, home}, 1},
      {"PgUp", 5, {end, pgup}, 1},
      {"digits act as the cursor keys", 20, {"2", "2", "8", "6"}, 14},
      {"digit 4", 20, {"6", "4"}, 1},
      {"digits 1 and 3", 20, {"1"}, 20},
      {"digit 3", 20, {"3"}, 20},
      {"digits 7 and 9", 20, {"3", "7", "3", "9"}, 1},
      {"P moves down and H up", 20, {"P", "P", "P", "H"}, 3},
      {"M and K move by columns", 20, {"M", "P", "K"}, 2},
      {"O and Q go to the last, G and I to the first", 20, {"O", "G", "Q", "I", "P"}, 2},
      {"any key whose code matches", 20, {ext(50), ext(50)}, 3},
      {"other keys do nothing", 5, {"x", ext(scan::kF1), "p", down}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedConsole s;
    for (const Key& key : c.keys) s.keys({key});
    // The table lists only the moves; this Enter accepts the entry they lead to.
    s.enter();
    std::vector<std::string> list = entries(c.count);
    // The result is the padded entry itself, not its number, so the numbered names show which one
    // was taken.
    EXPECT_EQ(pick_suggestion(s.console, list, {5, 1, 6, 0}), padded_name("food" + std::to_string(c.chosen)));
    EXPECT_EQ(s.terminal.keys_left(), 0u);
  }
}

TEST(SuggestionPicker, EscTakesNothing) {
  ScriptedConsole s;
  // Esc drops the highlighted entry here, whereas in menu_select it accepts the choice.
  s.keys({ext(scan::kDown), kEscKey});
  std::vector<std::string> list = entries(5);
  EXPECT_EQ(pick_suggestion(s.console, list, {5, 1, 6, 0}), std::nullopt);
}

TEST(SuggestionPicker, ShorterEntriesArePaddedToTheLongest) {
  ScriptedConsole s;
  s.enter();
  std::vector<std::string> list = {"ab", "abcdef", "abc"};
  EXPECT_EQ(pick_suggestion(s.console, list, {5, 1, 6, 0}), "ab    ");
  // The padding is written into the caller's list, so the caller sees changed entries after the
  // call. The longest has 6 characters, so "ab" gains four blanks.
  EXPECT_EQ(list, (std::vector<std::string>{"ab    ", "abcdef", "abc   "}));
}

TEST(SuggestionPicker, BadArgumentsEndTheProgram) {
  const struct {
    const char* what;
    int count;
    float top_row, column, foreground, background;
  } cases[] = {
      {"empty list", 0, 5, 1, 6, 0},
      {"column beyond 79", 5, 5, 80, 6, 0},
      {"entries plus top row beyond 73", 60, 14, 1, 6, 0},
      {"top row beyond 72", 1, 73, 1, 6, 0},
      {"foreground beyond 31", 5, 5, 1, 32, 0},
      {"foreground not whole", 5, 5, 1, 6.5, 0},
      {"foreground below 0", 5, 5, 1, -1, 0},
      {"background beyond 15", 5, 5, 1, 6, 16},
      {"background not whole", 5, 5, 1, 6, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedConsole s;
    // The message is printed at the cursor, so it is looked for on row 3 below.
    s.console.locate(3, 1);
    // One key for the wait that follows the message; without it the script would run out before
    // the program ends.
    s.keys({"x"});
    std::vector<std::string> list = entries(c.count);
    EXPECT_THROW(pick_suggestion(s.console, list, {c.top_row, c.column, c.foreground, c.background}),
                 ProgramStop);
    EXPECT_EQ(screen_row(s.console.screen(), 3), "BAD PARAMETER(S) IN MENU CALL");
  }
}

// Count plus top row may reach 73: 59 + 14, 60 + 13 and 1 + 72 all do. As the list needs at least
// one entry, 72 is the highest possible top row. Column 79, foreground 31 and background 15 are
// also the largest values accepted.
TEST(SuggestionPicker, TheEdgesOfTheArgumentCheckPass) {
  const struct {
    int count;
    float top_row;
  } cases[] = {{59, 14}, {60, 13}, {1, 72}};
  for (const auto& c : cases) {
    ScriptedConsole s;
    // End jumps to the last entry, so the name returned also shows that the whole list can be
    // reached.
    s.keys({ext(scan::kEnd)}).enter();
    std::vector<std::string> list = entries(c.count);
    EXPECT_EQ(pick_suggestion(s.console, list, {c.top_row, 79, 31, 15}),
              padded_name("food" + std::to_string(c.count)));
  }
}

// Where "Strike Enter to accept" goes: 15 rows below the top, else into the
// box at row 12, column 7. On row 24 it must not scroll the screen.
TEST(SuggestionPicker, TheMessageLineFollowsTheTopRow) {
  // 5 + 15 = 20 and 9 + 15 = 24 still fit. From top row 10 the sum is 25, so the line moves into
  // the box.
  const struct {
    int top_row;
    int row;
    int column;
  } cases[] = {{5, 20, 1}, {9, 24, 1}, {10, 12, 7}, {14, 12, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.top_row);
    ScriptedConsole s;
    s.console.locate(1, 1);
    s.console.print_text("row one");
    // There is no Enter: the picker asks for another key, the script is empty, and ScriptExhausted
    // leaves the screen as it was while waiting.
    s.keys({ext(scan::kDown)});
    std::vector<std::string> list = entries(2);
    EXPECT_THROW(pick_suggestion(s.console, list, {static_cast<float>(c.top_row), 1, 6, 0}), ScriptExhausted);
    // The message names the highlighted entry with its padding: food2 is filled to 15 characters,
    // so ten blanks and the separating one come before "or".
    const std::string expected = std::string(static_cast<std::size_t>(c.column - 1), ' ') +
                                 "Strike Enter to accept food2           or Esc to type your own entry.";
    EXPECT_EQ(screen_row(s.console.screen(), c.row), expected);
    // Had printing on row 24 scrolled the screen, this text would have moved off row 1.
    EXPECT_EQ(screen_row(s.console.screen(), 1).substr(0, 7), "row one");
  }
}

}  // namespace
}  // namespace forkwise
