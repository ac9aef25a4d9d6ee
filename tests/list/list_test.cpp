// forklist: the list screen's paging, group filter and search, the printed
// list and the CSV.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "list/list_csv.h"
#include "list/list_program.h"
#include "screens/list_rows.h"
#include "screens/list_view.h"
#include "support/dialogue.h"
#include "support/golden.h"
#include "support/list_fixture.h"
#include "support/scripted.h"

namespace forkwise {
namespace {

// Checks the list screen at two levels. Paging, row layout and CSV are tested by calling their
// functions directly on a table, while the screen's commands go through run_forklist with a
// scripted console. A scripted test queues its keys first, calls run(), then reads what is left on
// the screen or at the printer. The script ends while the list still waits for a key, so in these
// tests an empty result from run() is the expected outcome and not a failure.
const Key kUp = extended_key(scan::kUp);
const Key kDown = extended_key(scan::kDown);
const Key kPgUp = extended_key(scan::kPgUp);
const Key kPgDn = extended_key(scan::kPgDn);
const Key kHome = extended_key(scan::kHome);
const Key kEnd = extended_key(scan::kEnd);
const Key kEscKey(1, kEsc);

// Table and console live side by side so that a test can swap the foods or set a printer fault
// before it calls run().
struct Forklist {
  FoodTable table = testing::fixture_table();
  ScriptedConsole s;
  // The ending, or nothing when it was left waiting for a key.
  std::optional<Ending> run() {
    // The lambda takes the table by reference, and each call starts run_forklist anew with the
    // table as it then stands.
    return testing::until_waiting([&] { return run_forklist(s.console, table); });
  }
  const Screen& screen() const { return s.console.screen(); }
};

TEST(ListPaging, TheHighlightMovesAndThePageFollowsIt) {
  // The numbers follow from 23 foods on a page of 18 rows. The last index is 22 and the highest
  // top is 23 - 18 = 5. Eighteen downs reach index 18, one row past the page, so top becomes 1. A
  // page down also reaches 18, but its top is held at 5. A page up from the end gives 22 - 18 = 4,
  // with top held at 0.
  const struct {
    const char* what;
    std::vector<Key> keys;
    int current;
    int top;
  } cases[] = {
      {"the first food first", {}, 0, 0},
      {"down one", {kDown}, 1, 0},
      {"up from the first stays", {kUp}, 0, 0},
      {"down past the page scrolls one row", std::vector<Key>(18, kDown), 18, 1},
      {"end: the last page is full", {kEnd}, 22, 5},
      {"down from the last stays", {kEnd, kDown}, 22, 5},
      {"a page down", {kPgDn}, 18, 5},
      {"a page down twice stops at the last", {kPgDn, kPgDn}, 22, 5},
      {"a page up from the end", {kEnd, kPgUp}, 4, 0},
      {"home from the end", {kEnd, kHome}, 0, 0},
  };
  const FoodTable table = testing::fixture_table();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ListView view;
    show_group(view, table, 0);
    // The result tells whether the key is a movement key, not whether the highlight moved: up on
    // the first food still returns true.
    for (const Key& key : c.keys) EXPECT_TRUE(move_highlight(view, key));
    EXPECT_EQ(view.current, c.current);
    EXPECT_EQ(view.top, c.top);
  }
  ListView view;
  show_group(view, table, 0);
  // Other keys are refused, which leaves them for the caller to handle.
  EXPECT_FALSE(move_highlight(view, "x"));
  EXPECT_FALSE(move_highlight(view, extended_key(scan::kF1)));
}

TEST(ListPaging, AnEmptyListTakesEveryKeyAndShowsNothing) {
  ListView view;
  show_group(view, FoodTable{}, 0);
  // With no foods, a last index of count - 1 would be -1, so both positions must be held at 0 for
  // End and the page keys too.
  for (const Key& key : {kDown, kUp, kPgDn, kPgUp, kHome, kEnd}) EXPECT_TRUE(move_highlight(view, key));
  EXPECT_EQ(view.current, 0);
  EXPECT_EQ(view.top, 0);
}

TEST(Forklist, ThePageAfterPgDnShowsTheLastFoods) {
  Forklist f;
  // One page down puts the highlight on index 18 and the top on 5, so the stored page starts at
  // the sixth food.
  f.s.keys({kPgDn});
  EXPECT_FALSE(f.run());
  EXPECT_TRUE(testing::matches_golden(f.screen(), "forklist_second_page.txt"));
}

// A group, then the first name with a start: capitals and small letters
// alike, within the group shown.
TEST(Forklist, AGroupAndASearchWithinIt) {
  Forklist f;
  f.s.keys({"1", "s"}).type("OAT").enter();
  EXPECT_FALSE(f.run());
  EXPECT_TRUE(testing::matches_golden(f.screen(), "forklist_group_search.txt"));
}

TEST(Forklist, ASearchThatFindsNothingSaysSoAndKeepsTheHighlight) {
  Forklist f;
  // The fixture has an apple, but in group 6, so the search fails only because it keeps to group
  // 5. Moving down first makes the kept highlight visible: a reset would show FOOD 1 OF 3.
  f.s.keys({"5", kDown, "s"}).type("apple").enter();
  EXPECT_FALSE(f.run());
  EXPECT_EQ(screen_row(f.screen(), 24), "NO NAME IN THIS LIST BEGINS WITH apple");
  EXPECT_EQ(screen_row(f.screen(), 4).substr(0, 35), "FORKLIST  GROUP 5 VEG.  FOOD 2 OF 3");
  // The next key clears the message.
  f.s.keys({kDown});
  EXPECT_FALSE(f.run());
  EXPECT_EQ(screen_row(f.screen(), 24), "");
}

TEST(Forklist, AGroupWithoutFoodsAndOtherKeys) {
  Forklist f;
  f.table = FoodTable{};
  f.s.keys({"x", "8"});
  EXPECT_FALSE(f.run());
  // One beep for each key: x is no command here and 8 is no food group.
  EXPECT_EQ(f.s.terminal.beeps(), 2);
  EXPECT_EQ(screen_row(f.screen(), 6), "THE DATA BASE HOLDS NO FOOD.");
  f.table = testing::fixture_table();
  f.s.keys({kEscKey});
  EXPECT_EQ(f.run(), Ending(Exit{0}));
}

TEST(Forklist, PrintsTheFoodsOfTheGroupShown) {
  Forklist f;
  f.s.keys({"4", "p"});
  EXPECT_FALSE(f.run());
  // The count is that of the group on the screen, not of the whole table.
  EXPECT_EQ(screen_row(f.screen(), 24), "THE LIST OF 3 FOODS WENT TO THE PRINTER.");
  EXPECT_TRUE(testing::matches_golden_bytes(f.s.printed(), "forklist_milk_group.prn"));
}

TEST(Forklist, APrinterFaultIsSaidAndTheListGoesOn) {
  Forklist f;
  f.s.printer_fault = PrinterFaultKind::kOutOfPaper;
  f.s.keys({"4", "p"});
  // An empty result here shows that the fault did not end the program.
  EXPECT_FALSE(f.run());
  EXPECT_EQ(screen_row(f.screen(), 24), "Out of paper: scripted printer fault");

  // A key pressed then gives the list back as it was, and it goes on.
  Forklist on;
  on.s.printer_fault = PrinterFaultKind::kOutOfPaper;
  on.s.keys({"4", "p", "x"});
  EXPECT_FALSE(on.run());
  // A milk group food on the screen again proves that the rows were redrawn, not just that the
  // message went.
  EXPECT_NE(screen_text(on.screen()).find("yogurt"), std::string::npos);
  EXPECT_EQ(screen_text(on.screen()).find("Out of paper"), std::string::npos);
  EXPECT_EQ(on.s.printed(), "");
}

TEST(ListRows, AValueTooWideForItsColumnNeverReachesColumnEighty) {
  FoodTable table;
  // A text the append once took by its first digit.
  table.add_record(build_food_record({"huge", "1 lb", "5", "9e9", "99", "999", "99"}));
  table.add_record(build_food_record({"odd group", "1 oz", "9", "80", "", "", ""}));
  const std::string huge = list_row(listed_food(table.foods[0]));
  EXPECT_EQ(huge.size(), kListRowWidth);
  // 9e9 does not fit the calorie column, so it is shown as % and a short exponent form: 900E+07 is
  // 900 x 10^7, the same 9,000,000,000.
  EXPECT_EQ(huge.substr(0, 40), "huge            1 lb  VEG.  % 900E+07 99");
  // Group 9 has no name, so its column is filled with blanks and the later columns keep their
  // places.
  EXPECT_EQ(list_row(listed_food(table.foods[1])).substr(0, 30), "odd group       1 oz          ");
}

TEST(ListCsv, AHeaderThenOneFoodALineQuotedWhereNeeded) {
  FoodTable table;
  // The last two picks carry the characters that need quoting: a comma in one name, and quote
  // marks in the other, which are doubled inside the quoted field.
  for (const auto index : {0, 4, 13, 14, 21})
    table.add_record(build_food_record(testing::kFixtureFoods[index]));
  std::ostringstream out;
  write_food_csv(out, table);
  EXPECT_EQ(
      out.str(),
      "Name,Unit,Group,Group name,Calories,Protein (g),Carbohydrate (g),Fat (g),Bread exchanges,"
      "Meat exchanges,Fat exchanges,Milk exchanges,Vegetable exchanges,Fruit exchanges,Fibre (g),Sugars (g),"
      "Saturated fat (g),Sodium (mg),Potassium (mg),Cholesterol (mg)\r\n"
      "apple,1 sm,6,FRUIT,77,0.4,21,0.3,0.00,0.06,0.06,0.00,0.00,1.40,,,,,,\r\n"
      "broccoli,.5 c,5,VEG.,27,2,6,0,0.04,0.00,0.00,0.00,1.08,0.00,,,,,,\r\n"
      "grapes,15 ea,6,FRUIT,51,0.5,13,0.1,0.00,0.07,0.02,0.00,0.00,0.87,,,,,,\r\n"
      "\"ham, lean\",1 oz,2,MEAT,41,6,0.3,1,0.02,0.86,0.00,0.00,0.00,0.00,,,,,,\r\n"
      "\"say \"\"cheese\"\"\",1 oz,2,MEAT,100,6,1,8,0.07,0.86,1.09,0.00,0.00,0.00,,,,,,\r\n");
  // With the further nutrients: the person's own line, else the shipped one
  // of the food's unit; not known stays empty.
  NutrientTables nutrients;
  nutrients.own.put({"grapes", "15 ea", {{"0.7", "11.6", "0.04", "1.5", "144", "0"}}});
  nutrients.shipped.put({"apple", "1 sm", {{"3.58", "15.48", "", "1.49", "159.43", "0"}}});
  // This line is for 1 c, but the table's broccoli is .5 c. The unit must match, and the 5 g is
  // not halved to fit, so broccoli's six further columns stay empty.
  nutrients.shipped.put({"broccoli", "1 c", {{"5", "", "", "", "", ""}}});
  std::ostringstream with;
  write_food_csv(with, table, nutrients);
  const std::string text = with.str();
  EXPECT_NE(
      text.find(
          "\r\napple,1 sm,6,FRUIT,77,0.4,21,0.3,0.00,0.06,0.06,0.00,0.00,1.40,3.58,15.48,,1.49,159.43,0\r\n"),
      std::string::npos)
      << text;
  EXPECT_NE(text.find("0.00,0.87,0.7,11.6,0.04,1.5,144,0\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("1.08,0.00,,,,,,\r\n"), std::string::npos) << text;
}

TEST(ListCsv, NamesAreUtf8AndAnEmptyDatabaseIsTheHeaderAlone) {
  FoodTable table;
  table.add_record(build_food_record(testing::kFixtureFoods[6]));
  std::ostringstream out;
  write_food_csv(out, table);
  // C3 A9 is the UTF-8 form of the accented e. The blank after it also ends the hex escape, which
  // would otherwise take in a following letter from a to f.
  EXPECT_NE(out.str().find("\r\ncaf\xC3\xA9 latte,1 cup,4,MILK,"), std::string::npos) << out.str();

  std::ostringstream empty;
  write_food_csv(empty, FoodTable{});
  const std::string header_only = empty.str();
  // The header ends its own line, so one line feed means that no food line follows.
  EXPECT_EQ(std::count(header_only.begin(), header_only.end(), '\n'), 1);
}

}  // namespace
}  // namespace forkwise
