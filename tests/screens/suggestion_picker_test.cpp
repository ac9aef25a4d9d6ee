#include "screens/suggestion_picker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fooddb/food_lookup.h"
#include "platform/program.h"
#include "support/food_base.h"
#include "support/golden.h"
#include "support/scripted.h"

namespace forkwise {
namespace {

using testing::padded_name;
using testing::table_of;

// Names sharing the prefix "ap", numbered from 1.
std::vector<std::string> ap_names(int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back("ap" + std::to_string(i));
  return names;
}

Key ext(int code) { return extended_key(code); }
const Key kEnterKey(1, kEnter);
const Key kEscKey(1, kEsc);

// The name taken, or what happened instead, in words.
std::string name_of(const SuggestionPick& picked) {
  if (const auto* name = std::get_if<PickedName>(&picked)) return name->name;
  return std::holds_alternative<PickerEscaped>(picked) ? "(escaped)" : "(nothing to offer)";
}

// What the food list screen has around the not-found offer: its column
// header on row 1 and its prompt rows below.
void draw_food_list_screen(Console& console) {
  console.color(6);
  console.cls();
  console.locate(1, 1);
  console.print_text("FOOD NAME      UNIT  QUANTITY");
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
  names.insert(names.begin() + 3, "bread");
  s.keys({ext(scan::kDown), ext(scan::kRight)});
  EXPECT_THROW(offer_suggestions_entry(s.console, table_of(names), padded_name("apple")), ScriptExhausted);
  EXPECT_TRUE(testing::matches_golden(s.console.screen(), "fooddb_not_found_entry.txt"));
}

TEST(OfferSuggestionsEntry, ShowsTheFirstSixty) {
  ScriptedConsole s;
  s.keys({ext(scan::kEnd)}).enter();
  EXPECT_EQ(name_of(offer_suggestions_entry(s.console, table_of(ap_names(70)), padded_name("apple"))),
            padded_name("ap60"));
  EXPECT_EQ(screen_row(s.console.screen(), 16).substr(64), padded_name("ap60").substr(0, 4));
  EXPECT_EQ(s.console.screen().foreground(), 6);
}

// Where no name that begins with the first two characters typed holds the
// words typed, the names holding the most of them come first, then those
// that begin so; where one does, only the names that begin so.
TEST(OfferSuggestionsEntry, NoNameOfTheFirstTwoCharactersOffersTheNamesHoldingTheWords) {
  const FoodTable table = table_of({"bread", "milk", "milk 2%", "buttermilk 2%", "milk 1%", "chocolate",
                                    "cheese", "chocolate chips", "cookie", "diet cookie", "ital dressing",
                                    "italian bread", "french dressing"});
  const struct {
    const char* typed;
    std::vector<std::string> offered;
  } cases[] = {
      {"2% milk", {"milk 2%", "buttermilk 2%"}},
      {"milk 3%", {"milk", "milk 2%", "buttermilk 2%", "milk 1%"}},
      {"3% milk", {"milk", "milk 2%", "buttermilk 2%", "milk 1%"}},
      {"chocolate chip cookies", {"chocolate chips", "chocolate", "cookie", "diet cookie", "cheese"}},
      // A short form of a word, or the word's singular, is the word.
      {"italian dressing", {"ital dressing", "italian bread"}},
      {"dressing italian", {"ital dressing", "italian bread", "french dressing"}},
      {"3% cream", {"(nothing to offer)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    std::vector<std::string> chosen;
    for (std::size_t i = 0; i < c.offered.size(); ++i) {
      ScriptedConsole s;
      for (std::size_t down = 0; down < i; ++down) s.keys({ext(scan::kDown)});
      s.enter();
      const SuggestionPick picked = offer_suggestions_entry(s.console, table, lookup_name(c.typed));
      const std::string choice = name_of(picked);
      chosen.push_back(choice.substr(0, choice.find_last_not_of(' ') + 1));
    }
    EXPECT_EQ(chosen, c.offered);
  }
}

// Nothing to offer is shown as NO SUGGESTIONS and said as nothing to offer,
// whether Enter takes it or Esc leaves it; it is never a name. A food that
// happens to be stored under those words is a name like any other.
TEST(OfferSuggestionsEntry, NothingToOfferIsNeverAName) {
  const struct {
    const char* what;
    FoodTable table;
    std::string typed;
    Key key;
    std::string said;
  } cases[] = {
      {"empty table, Enter", FoodTable{}, "apple", kEnterKey, "(nothing to offer)"},
      {"empty table, Esc", FoodTable{}, "apple", kEscKey, "(escaped)"},
      {"no such name, Enter", table_of({"bread"}), "apple", kEnterKey, "(nothing to offer)"},
      {"a food of that name", table_of({"NO SUGGESTIONS"}), "NO", kEnterKey, "NO SUGGESTIONS "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedConsole s;
    s.keys({c.key});
    EXPECT_EQ(name_of(offer_suggestions_entry(s.console, c.table, padded_name(c.typed))), c.said);
    EXPECT_EQ(screen_row(s.console.screen(), 5).substr(0, 15), "NO SUGGESTIONS ");
  }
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
  s.keys({ext(scan::kDown)});
  EXPECT_THROW(offer_suggestions_food_data(s.console, table_of(ap_names(13)), padded_name("apple")),
               ScriptExhausted);
  EXPECT_TRUE(testing::matches_golden(s.console.screen(), "fooddb_not_found_food_data.txt"));
}

TEST(OfferSuggestionsFoodData, ClearsTheMessageLineAfterwards) {
  ScriptedConsole s;
  draw_food_data_screen(s.console);
  s.keys({ext(scan::kDown)}).enter();
  EXPECT_EQ(name_of(offer_suggestions_food_data(s.console, table_of(ap_names(3)), padded_name("apple"))),
            padded_name("ap2"));
  EXPECT_EQ(screen_row(s.console.screen(), 12), "o");
  EXPECT_EQ(s.console.cursor_row(), 1);
  EXPECT_EQ(s.console.cursor_column(), 1);
}

// From row 14 the picker has room for 59 entries: more similar names than
// that show the first 59 instead of ending the program.
TEST(OfferSuggestionsFoodData, ShowsAtMostFiftyNine) {
  for (const int similar : {59, 60, 75}) {
    SCOPED_TRACE(similar);
    ScriptedConsole s;
    s.keys({ext(scan::kEnd)}).enter();
    EXPECT_EQ(
        name_of(offer_suggestions_food_data(s.console, table_of(ap_names(similar)), padded_name("apple"))),
        padded_name("ap59"));
  }
}

// Keys typed before the picker opens (a quantity and the next name, typed
// without a pause) never pick in it: it takes only the keys pressed while
// it is shown, on both screens.
TEST(OfferSuggestions, KeysTypedBeforeThePickerOpensNeverPick) {
  using Offer = SuggestionPick (*)(Console&, const FoodTable&, std::string_view);
  const struct {
    const char* screen;
    Offer offer;
  } cases[] = {
      {"food list", offer_suggestions_entry},
      {"food data", offer_suggestions_food_data},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    ScriptedConsole s;
    s.type_after(std::chrono::milliseconds(0), "\r1\rapple\r");
    s.keys({ext(scan::kDown)}).enter();
    EXPECT_EQ(name_of(c.offer(s.console, table_of(ap_names(5)), padded_name("apxx"))), padded_name("ap2"));
    EXPECT_EQ(s.terminal.keys_left(), 0u);
  }
}

}  // namespace
}  // namespace forkwise
