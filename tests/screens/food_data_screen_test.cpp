#include "screens/food_data_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/dialogue.h"
#include "support/food_base.h"
#include "support/golden.h"
#include "support/scripted.h"
#include "text/number_format.h"

namespace forkwise {
namespace {

using testing::food_record;
using testing::TestFood;

FoodTable food_table() {
  FoodTable table;
  for (const auto& food : {
           TestFood{"bread", "1 sl", "1", "70", "2", "15", "1"},
           TestFood{"lean beef", "1 oz", "2", "55", "7", "0", "3"},
           TestFood{"broccoli", "1/2 c", "5", "25", "2", "5", "0"},
           TestFood{"chicken noodles", "1 c", "1", "150", "8", "20", "4"},
           TestFood{"milk, skim", "1 c", "4", "80", "8", "12", "0"},
           TestFood{"odd group", "1 oz", "9", "70", "2", "15", "1"},
       })
    table.add_record(food_record(food));
  return table;
}

struct ScreenRun {
  bool waiting = false;
};
ScreenRun run_screen(ScriptedConsole& s, const FoodTable& table) {
  return {!testing::until_waiting([&] { food_data_screen(s.console, table); })};
}

std::string text_at(const ScriptedConsole& s, int row, int column, int length) {
  return testing::text_at(s.console.screen(), row, column, length);
}

std::string caption(const ScriptedConsole& s) { return text_at(s, 4, 28, 40); }
std::string padded(std::string text) {
  text.resize(40, ' ');
  return text;
}

TEST(FoodDataScreen, ShowsOneUnitOfAFood) {
  ScriptedConsole s;
  FoodTable table = food_table();
  s.type("Bread").enter();
  ASSERT_TRUE(run_screen(s, table).waiting);
  // The meat of this bread food is negative on its own and shows as 0.0.
  EXPECT_TRUE(testing::matches_golden(s.console.screen(), "nutrition_food_data_found.txt"));
  EXPECT_EQ(caption(s), padded("bread            1 sl"));
  EXPECT_EQ(s.console.screen().cell(4, 28).foreground, 12);
}

TEST(FoodDataScreen, EachFoodStartsFromZero) {
  ScriptedConsole s;
  FoodTable table = food_table();
  s.type("bread").enter().type("lean beef").enter();
  ASSERT_TRUE(run_screen(s, table).waiting);
  EXPECT_EQ(caption(s), padded("lean beef        1 oz"));
  EXPECT_EQ(text_at(s, 6, 7, 5), "   55");
  EXPECT_EQ(text_at(s, 7, 42, 5), "  0.0");  // no bread left from the first food
  EXPECT_EQ(text_at(s, 8, 42, 5), "  1.0");
}

TEST(FoodDataScreen, DoneInAnyCaseReturnsToTheMainMenu) {
  for (const char* word : {"done", "DONE", "Done", "dOnE"}) {
    SCOPED_TRACE(word);
    ScriptedConsole s;
    FoodTable table = food_table();
    s.type("bread").enter().type(word).enter();
    const ScreenRun run = run_screen(s, table);
    ASSERT_FALSE(run.waiting);
    EXPECT_EQ(screen_row(s.console.screen(), 1), "");  // cleared on the way out
  }
}

TEST(FoodDataScreen, EmptyNameIsAskedAgain) {
  ScriptedConsole s;
  FoodTable table = food_table();
  s.enter().enter().type("bread").enter();
  ASSERT_TRUE(run_screen(s, table).waiting);
  EXPECT_EQ(caption(s), padded("bread            1 sl"));
  EXPECT_EQ(s.terminal.beeps(), 0);
}

TEST(FoodDataScreen, NameNotFoundOpensThePicker) {
  ScriptedConsole s;
  FoodTable table = food_table();
  s.type("bread").enter().type("brie").enter();
  ASSERT_TRUE(run_screen(s, table).waiting);
  EXPECT_TRUE(testing::matches_golden(s.console.screen(), "nutrition_food_data_picker.txt"));
}

TEST(FoodDataScreen, NameAcceptedInThePickerIsShownAtOnce) {
  ScriptedConsole s;
  FoodTable table = food_table();
  // "br": bread, broccoli. Down, Enter takes broccoli without typing.
  s.type("brie").enter().keys({extended_key(scan::kDown)}).enter();
  ASSERT_TRUE(run_screen(s, table).waiting);
  EXPECT_EQ(caption(s), padded("broccoli         1/2 c"));
  EXPECT_EQ(text_at(s, 6, 7, 5), "   25");
  EXPECT_EQ(text_at(s, 8, 62, 5), "  1.0");           // vegetable
  EXPECT_EQ(screen_row(s.console.screen(), 14), "");  // redrawn: the picker is gone
}

TEST(FoodDataScreen, NameWithCapitalsAcceptedInThePickerIsFound) {
  ScriptedConsole s;
  FoodTable table = food_table();
  table.add_record(food_record({"leek IN OIL", "1 oz", "3", "45", "0", "1", "5"}));
  // "le": lean beef, leek IN OIL.
  s.type("lemon").enter().keys({extended_key(scan::kDown)}).enter();
  ASSERT_TRUE(run_screen(s, table).waiting);
  EXPECT_EQ(caption(s), padded("leek IN OIL      1 oz"));
  EXPECT_EQ(text_at(s, 6, 7, 5), "   45");
}

// After Esc in the picker the caption names the food whose values the box
// shows, never the name that was not found beside that food's unit and
// values; a later Esc does not take an earlier choice either.
// A name not found empties the box at once: the figures of the food shown
// before never stand under "I did not find that" as this name's, and after
// Esc neither the caption nor the box names a food.
TEST(FoodDataScreen, ANameNotFoundEmptiesTheBox) {
  struct Case {
    const char* what;
    // Each typed and ended with Enter; "" accepts the picker's second name
    // and "<esc>" leaves a picker.
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"a name not found after bread", {"bread", "2% milk"}},
      {"the same after Esc", {"bread", "2% milk", "<esc>"}},
      {"a long name not found after bread", {"bread", std::string(60, 'x')}},
      {"the same after Esc", {"bread", std::string(60, 'x'), "<esc>"}},
      {"a name taken from an earlier picker", {"brie", "", "brat"}},
      {"the same after Esc", {"brie", "", "brat", "<esc>"}},
      {"after the redraw", {"bread", "butterx", "<esc>", "butterx", "<esc>"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedConsole s;
    FoodTable table = food_table();
    for (const auto& key : c.keys) {
      if (key.empty()) {
        s.keys({extended_key(scan::kDown)}).enter();  // "brie": accept broccoli
      } else if (key == "<esc>") {
        s.keys({Key(1, kEsc)});
      } else {
        s.type(key).enter();
      }
    }
    ASSERT_TRUE(run_screen(s, table).waiting);
    for (int row = 6; row <= 9; ++row) EXPECT_EQ(text_at(s, row, 7, 5), "     ") << row;
    for (int row = 7; row <= 9; ++row) {
      EXPECT_EQ(text_at(s, row, 42, 5), "     ") << row;
      EXPECT_EQ(text_at(s, row, 62, 5), "     ") << row;
    }
    EXPECT_EQ(text_at(s, 6, 15, 8), "Calories");
    EXPECT_EQ(screen_row(s.console.screen(), 5).substr(0, 3), "╔");
    if (c.keys.back() == "<esc>") {
      EXPECT_EQ(caption(s), padded(""));
      EXPECT_EQ(text_at(s, 12, 2, 15), "ENTER FOOD NAME");
    } else {
      EXPECT_EQ(text_at(s, 4, 2, 19), "I did not find that");
    }
  }
}

TEST(FoodDataScreen, NoSuggestionsAcceptedIsNoChoice) {
  {
    ScriptedConsole s;
    FoodTable table = food_table();
    s.type("bread").enter().type("zz").enter().enter();  // the picker holds only "NO SUGGESTIONS "
    ASSERT_TRUE(run_screen(s, table).waiting);
    EXPECT_EQ(caption(s), padded(""));
    EXPECT_EQ(text_at(s, 12, 2, 15), "ENTER FOOD NAME");
    EXPECT_EQ(screen_row(s.console.screen(), 25), "ENTER `done' TO RETURN TO MAIN MENU");
  }
  {
    // The next food found is named with its unit again.
    ScriptedConsole s;
    FoodTable table = food_table();
    s.type("zz").enter().enter().type("bread").enter();
    ASSERT_TRUE(run_screen(s, table).waiting);
    EXPECT_EQ(caption(s), padded("bread            1 sl"));
    EXPECT_EQ(text_at(s, 6, 7, 5), "   70");
  }
}

TEST(FoodDataScreen, FifteenLettersAreSearched) {
  ScriptedConsole s;
  FoodTable table = food_table();
  s.type("Chicken Noodles").enter();
  ASSERT_TRUE(run_screen(s, table).waiting);
  EXPECT_EQ(caption(s), padded("chicken noodles  1 c"));
  EXPECT_EQ(text_at(s, 6, 7, 5), "  150");
}

TEST(FoodDataScreen, SixteenLettersAreRefusedThenSuggested) {
  ScriptedConsole s;
  // What row 12 showed at each update, so that the test sees what stood
  // there during the pause.
  struct Row {
    std::string text;
    int color;
  };
  std::vector<Row> rows_shown;
  s.terminal.watch = [&rows_shown](const Screen& screen) {
    rows_shown.push_back({screen_row(screen, 12), screen.cell(12, 2).foreground});
  };
  FoodTable table = food_table();
  s.type("chicken noodless\r");

  const auto start = s.clock.monotonic_now();
  EXPECT_THROW(food_data_screen(s.console, table), ScriptExhausted);
  // Shown for two seconds where the name was typed...
  EXPECT_GE(s.clock.monotonic_now() - start, std::chrono::seconds(2));
  const auto during_pause = std::find_if(rows_shown.begin(), rows_shown.end(), [](const auto& row) {
    return row.text.find("TOO MANY") != std::string::npos;
  });
  ASSERT_NE(during_pause, rows_shown.end());
  EXPECT_EQ(during_pause->text.rfind("║TOO MANY LETTERS.  LIMIT IS 15", 0), 0u);
  EXPECT_EQ(during_pause->color, 12);
  // ...then the suggestions by "ch", with nothing of the message left.
  const std::string now = screen_text(s.console.screen());
  EXPECT_EQ(screen_row(s.console.screen(), 14).rfind("chicken noodles", 0), 0u);
  EXPECT_EQ(now.find("TOO MANY"), std::string::npos);
}

// A 10 KB paste into the name field: the field takes what fits its row
// inside the box (60 characters, columns 20 to 79), and while it is typed
// nothing outside those columns changes: not the box's border, not the rows
// below, and nothing scrolls.
TEST(FoodDataScreen, APasteStaysInsideTheNameField) {
  ScriptedConsole s;
  const std::string paste(10000, 'x');
  s.type(paste).enter();
  std::optional<Screen> before;
  int outside = 0;
  s.terminal.watch = [&](const Screen& screen) {
    if (s.terminal.keys_left() == 0) return;  // Enter is taken: typing is over
    if (!before) before = screen;
    for (int row = 1; row <= Screen::kRows; ++row) {
      for (int column = 1; column <= Screen::kColumns; ++column) {
        const bool field = row == 12 && column >= 20 && column <= 79;
        if (!field && !(screen.cell(row, column) == before->cell(row, column))) ++outside;
      }
    }
  };
  const FoodTable table = food_table();
  ASSERT_TRUE(run_screen(s, table).waiting);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(s.terminal.beeps(), 1);
}

TEST(FoodDataScreen, GroupOutsideOneToSevenCountsNothing) {
  ScriptedConsole s;
  FoodTable table = food_table();
  s.type("odd group").enter();
  ASSERT_TRUE(run_screen(s, table).waiting);
  EXPECT_EQ(caption(s), padded("odd group        1 oz"));
  EXPECT_EQ(text_at(s, 6, 7, 5), "    0");
  EXPECT_EQ(text_at(s, 7, 42, 5), "  0.0");
}

TEST(FoodDataScreen, ValueBeyondASingleIsReadAsTheFoodListReadsIt) {
  // The append checks a number's first character only, so "9E99" can stand
  // in the calorie field; both evaluations take it as the largest single value.
  ScriptedConsole s;
  FoodTable table = food_table();
  table.add_record("huge           1 ea 79E99 0  0 0    ");
  s.type("huge").enter();
  ASSERT_TRUE(run_screen(s, table).waiting);
  const std::string shown = format_using("#####", std::numeric_limits<float>::max());
  EXPECT_EQ(text_at(s, 6, 7, static_cast<int>(shown.size())), shown);
}

}  // namespace
}  // namespace forkwise
