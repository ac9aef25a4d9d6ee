/*
 * Drives menu_select with scripted keys and checks the number it returns, the cells it leaves on
 * the screen and the caller's item table. Element 0 of that table is the title, so choices count
 * from 1. A selection normally ends on Enter, Esc or a character that begins an item; one test
 * stops it while it still waits, to look at the layout. The limits on the arguments are tested
 * directly through menu_arguments_ok, and once through menu_select to see the program end.
 */
#include "ui/menu_select.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/program.h"
#include "support/dialogue.h"
#include "support/scripted.h"

namespace forkwise {
namespace {

Key ext(int scan_code) { return extended_key(scan_code); }
const Key kEnterKey(1, kEnter);
const Key kEscKey(1, kEsc);

// The empty first element means no title. The others are already 12 characters long, so padding to
// the longest changes nothing.
std::vector<std::string> main_items() {
  return {"",
          "1. FOOD DATA",
          "2. RECIPE   ",
          "3. MEAL     ",
          "4. APPEND   ",
          "5. HELP     ",
          "6. WARRANTY ",
          "7. QUIT     ",
          "8. TOOLS    "};
}

// The main menu's call: top row 8, column 12, 4 on 0, spacing 2, choice 1.
int run_main_menu(ScriptedConsole& s, std::vector<std::string>& items) {
  // Item n lands on row 8 + 2 * (n - 1), so the eighth is on row 22.
  return menu_select(s.console, items, {8, 12, 4, 0, 2}, 1);
}

TEST(MenuSelect, Keys) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    int expected;
  };
  // The characters '8' and '2' have the codes 56 and 50, the same numbers as the scan codes that
  // move up and down. An extended 50 moves and still needs Enter, while a typed 2 ends the
  // selection at once, so the two kinds of key must be told apart.
  const Case cases[] = {
      {"Enter takes the first highlight", {kEnterKey}, 1},
      {"Esc accepts like Enter", {kEscKey}, 1},
      {"Esc after moving", {ext(scan::kDown), kEscKey}, 2},
      {"Down", {ext(scan::kDown), ext(scan::kDown), kEnterKey}, 3},
      {"Up on the first wraps to the last", {ext(scan::kUp), kEnterKey}, 8},
      {"Down on the last wraps to the first", {ext(scan::kEnd), ext(scan::kDown), kEnterKey}, 1},
      {"End", {ext(scan::kEnd), kEnterKey}, 8},
      {"PgDn", {ext(scan::kPgDn), kEnterKey}, 8},
      {"Home", {ext(scan::kDown), ext(scan::kDown), ext(scan::kHome), kEnterKey}, 1},
      {"PgUp", {ext(scan::kEnd), ext(scan::kPgUp), kEnterKey}, 1},
      {"scan code 56 moves up", {ext(56), kEnterKey}, 8},
      {"scan code 50 moves down", {ext(50), kEnterKey}, 2},
      {"scan code 55 goes to the first", {ext(scan::kEnd), ext(55), kEnterKey}, 1},
      {"scan code 57 goes to the first", {ext(scan::kEnd), ext(57), kEnterKey}, 1},
      {"scan code 49 goes to the last", {ext(49), kEnterKey}, 8},
      {"scan code 51 goes to the last", {ext(51), kEnterKey}, 8},
      {"other extended keys do nothing", {ext(scan::kF1), ext(scan::kLeft), kEnterKey}, 1},
      {"a digit chooses at once", {"7"}, 7},
      {"the digit 8 chooses, it is not Up", {"8"}, 8},
      {"the digit 2 chooses, it is not Down", {ext(scan::kEnd), "2"}, 2},
      {"a character no item begins with waits", {"x", " ", ext(scan::kDown), kEnterKey}, 2},
  };
  for (const auto& c : cases) {
    ScriptedConsole s;
    s.terminal.add_keys(c.keys);
    auto items = main_items();
    EXPECT_EQ(run_main_menu(s, items), c.expected) << c.name;
    // A wrong early exit could still return the expected number; unread keys give it away.
    EXPECT_EQ(s.terminal.keys_left(), 0u) << c.name << ": the selection ended early";
  }
}

TEST(MenuSelect, FirstCharacterIsComparedExactlyAndTheLowestItemWins) {
  struct Case {
    Key key;
    int expected;
  };
  // The call starts on choice 4, "Never". N must still give 3, since "No" is the lowest item that
  // begins with it and the current choice has no priority.
  const Case cases[] = {{"Y", 1}, {"y", 2}, {"N", 3}};
  for (const auto& c : cases) {
    ScriptedConsole s;
    s.keys({c.key});
    std::vector<std::string> items{"", "Yes", "yes", "No", "Never"};
    EXPECT_EQ(menu_select(s.console, items, {5, 10, 4, 0, 1}, 4), c.expected) << c.key;
  }
}

TEST(MenuSelect, LayoutPaddingAndColours) {
  ScriptedConsole s;
  s.console.color(3, 0);
  std::vector<std::string> items{"CHOOSE", "1.", "2. LONGEST", "3. MID"};
  // Two moves from choice 1 reach item 3, and no Enter follows, so the menu is still open when the
  // screen is examined.
  s.keys({ext(scan::kDown), ext(scan::kDown)});
  ASSERT_FALSE(testing::until_waiting([&] {
    return menu_select(s.console, items, {8, 11, 4, 0, 1.5}, 1);
  })) << "the menu should be waiting";
  // Padded in the caller's table to the longest item.
  EXPECT_EQ(items[1], "1.        ");
  EXPECT_EQ(items[3], "3. MID    ");
  const Screen& screen = s.console.screen();
  // Title centred over the items: (10 - 6) / 2 + 11 = 13, one row above, in
  // the colours current at the call.
  EXPECT_EQ(screen_row(screen, 7), std::string(12, ' ') + "CHOOSE");
  EXPECT_EQ(screen.cell(7, 13).foreground, 3);
  // Rows 8, 9.5 and 11 round half to even: 8, 10, 11.
  EXPECT_EQ(screen_row(screen, 8), std::string(10, ' ') + "1.");
  EXPECT_EQ(screen_row(screen, 10), std::string(10, ' ') + "2. LONGEST");
  EXPECT_EQ(screen_row(screen, 11), std::string(10, ' ') + "3. MID");
  // Only the current choice is highlighted, 10 on 0, padding included.
  EXPECT_EQ(screen.cell(8, 11).foreground, 4);
  EXPECT_EQ(screen.cell(10, 11).foreground, 4);
  EXPECT_EQ(screen.cell(11, 11).foreground, 10);
  // The longest item has 10 characters, so the highlight runs from column 11 to 20. "3. MID"
  // itself ends at column 16; this cell is padding.
  EXPECT_EQ(screen.cell(11, 20).foreground, 10);
}

TEST(MenuSelect, TitleRoundsHalfToEvenAndIsLeftOutOnRowOne) {
  struct Case {
    const char* name;
    float top_row;
    std::string title;
    int title_row;  // 0: no title anywhere
  };
  // The title goes one row above the items: top row 5 puts it on row 4, while top row 1 would need
  // a row 0 that does not exist.
  const Case cases[] = {
      {"odd difference rounds to even", 5, "ABCD", 4},
      {"empty title", 5, "", 0},
      {"top row 1", 1, "ABCD", 0},
  };
  for (const auto& c : cases) {
    ScriptedConsole s;
    s.enter();
    std::vector<std::string> items{c.title, "123456789", "12"};
    menu_select(s.console, items, {c.top_row, 10, 4, 0, 1}, 1);
    const Screen& screen = s.console.screen();
    if (c.title_row == 0) {
      for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(screen_row(screen, row).find("ABCD"), std::string::npos) << c.name;
      }
    } else {
      // (9 - 4) / 2 + 10 = 12.5, which rounds to 12.
      EXPECT_EQ(screen_row(screen, c.title_row), std::string(11, ' ') + "ABCD") << c.name;
    }
  }
}

TEST(MenuSelect, ChosenItemStaysHighlightedAndColoursAreRestored) {
  ScriptedConsole s;
  // Down highlights item 2 first, so choosing 5 by its digit must both clear that highlight and
  // draw the new one.
  s.keys({ext(scan::kDown), "5"});
  auto items = main_items();
  EXPECT_EQ(run_main_menu(s, items), 5);
  const Screen& screen = s.console.screen();
  for (int item = 1; item <= 8; ++item) {
    // Top row 8 and spacing 2 give 8 + 2 * (item - 1), the same as 6 + 2 * item.
    const int row = 6 + 2 * item;
    EXPECT_EQ(screen.cell(row, 12).foreground, item == 5 ? 10 : 4) << item;
  }
  // The colours left current are the 4 on 0 passed to the call, not the 10 of the highlight.
  EXPECT_EQ(screen.foreground(), 4);
  EXPECT_EQ(screen.background(), 0);
}

TEST(MenuSelect, IncomingChoiceOutsideTheItemsIsWrapped) {
  struct Case {
    int incoming;
    int expected;
  };
  // Wrapping is not a remainder: anything below 1 becomes the last item and anything above the
  // count becomes the first. 99 gives 1, where a remainder by 8 would give 3.
  for (const auto& c : {Case{0, 8}, Case{99, 1}, Case{-5, 8}}) {
    ScriptedConsole s;
    s.enter();
    auto items = main_items();
    EXPECT_EQ(menu_select(s.console, items, {8, 12, 4, 0, 2}, c.incoming), c.expected) << c.incoming;
  }
}

TEST(MenuArguments, CheckedInOrder) {
  struct Case {
    const char* name;
    int count;
    float top_row, column, foreground, background;
    bool ok;
  };
  // Ordered comparisons with NaN are false, so a check that only rejects values above a limit
  // would let it through.
  const float nan = std::nanf("");
  const Case cases[] = {
      {"main menu", 8, 8, 12, 4, 0, true},
      {"summary menu of a recipe", 7, 17, 11, 4, 0, true},
      {"no items", 0, 8, 12, 4, 0, false},
      {"column 79", 1, 8, 79, 4, 0, true},
      {"column 80", 1, 8, 80, 4, 0, false},
      {"count + top row 25", 8, 17, 12, 4, 0, false},
      {"top row and column are not checked below", 1, -3, -40, 4, 0, true},
      {"foreground 31", 1, 8, 12, 31, 0, true},
      {"foreground 32", 1, 8, 12, 32, 0, false},
      {"foreground negative", 1, 8, 12, -1, 0, false},
      {"foreground not whole", 1, 8, 12, 4.5, 0, false},
      {"background 15", 1, 8, 12, 4, 15, true},
      {"background 16", 1, 8, 12, 4, 16, false},
      {"background not whole", 1, 8, 12, 4, 0.25, false},
      {"NaN column", 1, 8, nan, 4, 0, false},
      {"NaN top row", 1, nan, 12, 4, 0, false},
      {"NaN colour", 1, 8, 12, nan, 0, false},
  };
  for (const auto& c : cases) {
    // The last argument is the limit for count plus top row. 7 items from row 17 make 24 and pass;
    // 8 items make 25 and fail.
    EXPECT_EQ(menu_arguments_ok(c.count, c.top_row, c.column, c.foreground, c.background, 24), c.ok)
        << c.name;
  }
}

TEST(MenuSelect, BadArgumentsShowTheMessageWaitForAKeyAndEnd) {
  ScriptedConsole s;
  s.console.locate(12, 5);
  s.keys({"q"});
  auto items = main_items();
  // The end of the program arrives here as a ProgramStop exception, so the test can go on to
  // inspect the screen afterwards.
  try {
    // 8 items plus top row 17 make 25, one over the limit.
    menu_select(s.console, items, {17, 12, 4, 0, 2}, 1);
    FAIL() << "the program should have ended";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.exit(), Exit{0});
  }
  // The message starts where the cursor stood, at row 12, column 5, hence the four blanks.
  EXPECT_EQ(screen_row(s.console.screen(), 12), "    BAD PARAMETER(S) IN MENU CALL");
  // The q was read by the wait after the message, not by a menu.
  EXPECT_EQ(s.terminal.keys_left(), 0u);
  // Nothing of the menu was drawn.
  EXPECT_EQ(screen_row(s.console.screen(), 8), "");
}

}  // namespace
}  // namespace forkwise
