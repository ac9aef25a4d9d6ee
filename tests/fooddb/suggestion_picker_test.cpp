/*
 * Feeds scripted keys to the suggestion picker and to the two offers built on it, then checks the
 * returned choice, the text on the screen and the cursor. Keys must be queued before the call,
 * because the picker reads them while it runs. A script that ends in Enter or Esc lets the call
 * return. One that stops earlier raises ScriptExhausted with the picker still on the screen, which
 * is how the screen tests catch it in mid-use. The offers get their names from tables built out of
 * fixed-width records.
 */
#include "fooddb/suggestion_picker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/program.h"
#include "console/scripted.h"
#include "support/golden.h"

namespace forkwise {
namespace {

std::string padded(std::string name) {
  // Resizing also cuts a name longer than the field, so the result has exactly kNameWidth
  // characters either way.
  name.resize(kNameWidth, ' ');
  return name;
}

// Entries "food1" ... as the picker gets them from the table.
std::vector<std::string> entries(int count) {
  std::vector<std::string> list;
  for (int i = 1; i <= count; ++i) list.push_back(padded("food" + std::to_string(i)));
  return list;
}

FoodTable table_of(const std::vector<std::string>& names) {
  FoodTable table;
  // The 15 characters of the name and the 21 that follow make one 36-character record. The blanks
  // at the end count towards that length.
  for (const auto& name : names) table.add_record(padded(name) + "1 oz 1  80 2 15 1    ");
  return table;
}

// Names sharing the prefix "ap", numbered from 1.
std::vector<std::string> ap_names(int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back("ap" + std::to_string(i));
  return names;
}

Key ext(int code) { return extended_key(code); }
const Key kEnterKey(1, kEnter);
const Key kEscKey(1, kEsc);

// The highlight starts on entry 1, and a column holds 12 entries, so Right adds 12 and Left takes
// 12 away. With 20 entries, Down then Right goes 1, 2, 14. With 5 entries the same keys would
// reach 14, which is past the end, so the highlight returns to 1. The letters work because their
// character codes equal the scan codes of the cursor keys: "P" is 80, as is Down. Lowercase "p" is
// 112 and matches nothing.
TEST(SuggestionPicker, KeysMoveTheHighlight) {
  const Key up = ext(scan::kUp), down = ext(scan::kDown), left = ext(scan::kLeft), right = ext(scan::kRight);
  const Key home = ext(scan::kHome), end = ext(scan::kEnd), pgup = ext(scan::kPgUp), pgdn = ext(scan::kPgDn);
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
    // One key at a time, as the number of keys differs by case; the Enter after them accepts
    // whatever is highlighted by then.
    for (const Key& key : c.keys) s.keys({key});
    s.enter();
    std::vector<std::string> list = entries(c.count);
    std::string choice = "before";
    pick_suggestion(s.console, list, 5, 1, 6, 0, 1, choice);
    EXPECT_EQ(choice, padded("food" + std::to_string(c.chosen)));
    // An empty queue shows that the final Enter ended the picker. Had an earlier key ended it,
    // keys would be left over.
    EXPECT_EQ(s.terminal.keys_left(), 0u);
  }
}

// The highlight has already moved to food2 when Esc comes, so this also shows that moving alone
// doesn't write to the choice.
TEST(SuggestionPicker, EscLeavesTheChoiceAsItWas) {
  ScriptedConsole s;
  s.keys({ext(scan::kDown), kEscKey});
  std::vector<std::string> list = entries(5);
  std::string choice = padded("earlier choice");
  pick_suggestion(s.console, list, 5, 1, 6, 0, 1, choice);
  EXPECT_EQ(choice, padded("earlier choice"));
}

TEST(SuggestionPicker, ShorterEntriesArePaddedToTheLongest) {
  ScriptedConsole s;
  s.enter();
  std::vector<std::string> list = {"ab", "abcdef", "abc"};
  std::string choice;
  pick_suggestion(s.console, list, 5, 1, 6, 0, 1, choice);
  // The padding is done in the caller's own list, and the choice is the padded text. Code that
  // compares the choice with an unpadded name has to allow for the blanks.
  EXPECT_EQ(list, (std::vector<std::string>{"ab    ", "abcdef", "abc   "}));
  EXPECT_EQ(choice, "ab    ");
}

TEST(SuggestionPicker, BadArgumentsEndTheProgram) {
  const struct {
    const char* what;
    int count;
    // Kept as floats so that 6.5 and 0.5 reach the check instead of being cut to whole numbers on
    // the way.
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
    // The message is printed at the cursor, so placing it here fixes the row that is read back
    // below.
    s.console.locate(3, 1);
    s.keys({"x"});
    std::vector<std::string> list = entries(c.count);
    std::string choice = "before";
    EXPECT_THROW(pick_suggestion(s.console, list, c.top_row, c.column, c.foreground, c.background, 1, choice),
                 ProgramStop);
    EXPECT_EQ(screen_row(s.console.screen(), 3), "BAD PARAMETER(S) IN MENU CALL");
    EXPECT_EQ(choice, "before");
  }
}

TEST(SuggestionPicker, TheEdgesOfTheArgumentCheckPass) {
  const struct {
    int count;
    // Each pair adds up to exactly 73, and the call below also uses the highest column and colours
    // that pass. End then Enter shows that the last entry can still be reached.
    float top_row;
  } cases[] = {{59, 14}, {60, 13}, {1, 72}};
  for (const auto& c : cases) {
    ScriptedConsole s;
    s.keys({ext(scan::kEnd)}).enter();
    std::vector<std::string> list = entries(c.count);
    std::string choice;
    pick_suggestion(s.console, list, c.top_row, 79, 31, 15, 1, choice);
    EXPECT_EQ(choice, padded("food" + std::to_string(c.count)));
  }
}

// Where "Strike Enter to accept" goes: 15 rows below the top, else into the
// box at row 12, column 7. On row 24 it must not scroll the screen.
TEST(SuggestionPicker, TheMessageLineFollowsTheTopRow) {
  const struct {
    int top_row;
    int row;
    // 9 + 15 is 24, the last row used for the message; 10 + 15 would be 25, so from there on it
    // goes into the box.
    int column;
  } cases[] = {{5, 20, 1}, {9, 24, 1}, {10, 12, 7}, {14, 12, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.top_row);
    ScriptedConsole s;
    s.console.locate(1, 1);
    s.console.print_text("row one");
    s.keys({ext(scan::kDown)});
    std::vector<std::string> list = entries(2);
    std::string choice;
    EXPECT_THROW(pick_suggestion(s.console, list, static_cast<float>(c.top_row), 1, 6, 0, 1, choice),
                 ScriptExhausted);
    // The leading blanks stand for the columns left of the message. The name fills its 15
    // characters and one more blank follows, hence the 11 blanks after food2.
    const std::string expected = std::string(static_cast<std::size_t>(c.column - 1), ' ') +
                                 "Strike Enter to accept food2           or Esc to type your own entry.";
    EXPECT_EQ(screen_row(s.console.screen(), c.row), expected);
    EXPECT_EQ(screen_row(s.console.screen(), 1).substr(0, 7), "row one");
  }
}

// What the food list screen has around the not-found offer: its column
// header on row 1 and its prompt rows below.
void draw_food_list_screen(Console& console) {
  console.color(6);
  console.cls();
  console.locate(1, 1);
  console.print_text("FOOD NAME      UNIT  QUANTITY");
  // Every row gets text of its own, so the golden screen tells rows the offer clears from rows it
  // leaves alone.
  for (int row = 2; row <= 24; ++row) {
    console.locate(row, 1);
    console.print_text("old text on row " + std::to_string(row));
  }
  console.locate(25, 1);
  console.print_text("row 25 stays");
}

TEST(OfferSuggestionsEntry, Screen) {
  ScriptedConsole s;
  draw_food_list_screen(s.console);
  std::vector<std::string> names = ap_names(14);
  // A name that doesn't begin with "ap" sits among those that do. With it filtered out, Down and
  // Right lead from ap1 over ap2 to ap14, in the second column.
  names.insert(names.begin() + 3, "bread");
  s.keys({ext(scan::kDown), ext(scan::kRight)});
  std::string choice;
  EXPECT_THROW(offer_suggestions_entry(s.console, table_of(names), padded("apple"), choice), ScriptExhausted);
  EXPECT_TRUE(testing::matches_golden(s.console.screen(), "fooddb_not_found_entry.txt"));
}

TEST(OfferSuggestionsEntry, ShowsTheFirstSixty) {
  ScriptedConsole s;
  s.keys({ext(scan::kEnd)}).enter();
  std::string choice;
  offer_suggestions_entry(s.console, table_of(ap_names(70)), padded("apple"), choice);
  EXPECT_EQ(choice, padded("ap60"));
  // Entry 60 is the twelfth in the fifth column: row 5 + 11 is 16, and with columns 16 wide it
  // starts at 1 + 4 * 16, which is 65, or offset 64.
  EXPECT_EQ(screen_row(s.console.screen(), 16).substr(64), padded("ap60").substr(0, 4));
  EXPECT_EQ(s.console.screen().foreground(), 6);
}

TEST(OfferSuggestionsEntry, AnEmptyTableOffersNoSuggestions) {
  ScriptedConsole s;
  s.enter();
  std::string choice;
  offer_suggestions_entry(s.console, FoodTable{}, padded("apple"), choice);
  // The notice is itself the one entry of the list, so Enter returns it as the choice, padded to
  // the name width. A caller has to tell it from a real food name.
  EXPECT_EQ(choice, "NO SUGGESTIONS ");
}

// The food data screen's input box around row 12 and its lower rows.
void draw_food_data_screen(Console& console) {
  console.color(6);
  console.cls();
  for (int row = 1; row <= 25; ++row) {
    console.locate(row, 1);
    console.print_text("old text on row " + std::to_string(row));
  }
}

TEST(OfferSuggestionsFoodData, Screen) {
  ScriptedConsole s;
  draw_food_data_screen(s.console);
  // Thirteen names put one entry into a second column. With no Enter queued, the screen is
  // compared while ap2 is highlighted.
  s.keys({ext(scan::kDown)});
  std::string choice;
  EXPECT_THROW(offer_suggestions_food_data(s.console, table_of(ap_names(13)), padded("apple"), choice),
               ScriptExhausted);
  EXPECT_TRUE(testing::matches_golden(s.console.screen(), "fooddb_not_found_food_data.txt"));
}

TEST(OfferSuggestionsFoodData, ClearsTheMessageLineAfterwards) {
  ScriptedConsole s;
  draw_food_data_screen(s.console);
  s.keys({ext(scan::kDown)}).enter();
  std::string choice;
  offer_suggestions_food_data(s.console, table_of(ap_names(3)), padded("apple"), choice);
  EXPECT_EQ(choice, padded("ap2"));
  // Row 12 held "old text on row 12". Only its first character is left, so the clearing starts at
  // column 2 and takes the message with it.
  EXPECT_EQ(screen_row(s.console.screen(), 12), "o");
  EXPECT_EQ(s.console.cursor_row(), 1);
  EXPECT_EQ(s.console.cursor_column(), 1);
}

// From row 14 the picker has room for 59 entries: more similar names than
// that show the first 59 instead of ending the program.
TEST(OfferSuggestionsFoodData, ShowsAtMostFiftyNine) {
  // 59 just fits, as 59 + 14 is 73. With 60 the sum would be 74 and the picker would stop the
  // program, so the list must be cut before the call.
  for (const int similar : {59, 60, 75}) {
    SCOPED_TRACE(similar);
    ScriptedConsole s;
    s.keys({ext(scan::kEnd)}).enter();
    std::string choice;
    offer_suggestions_food_data(s.console, table_of(ap_names(similar)), padded("apple"), choice);
    EXPECT_EQ(choice, padded("ap59"));
  }
}

}  // namespace
}  // namespace forkwise
