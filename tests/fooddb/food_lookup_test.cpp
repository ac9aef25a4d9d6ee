/*
 * Checks how a typed food name is turned into a lookup text and matched against a table of foods.
 * Lowercasing and padding to the 15-character name field are tested by themselves; the searches
 * then take lookup texts written out by hand, so a case can leave out the padding or keep a
 * capital. The exact search gives a place in the table, while the two looser ones give padded
 * names in table order, at most 75 of them.
 */
#include "fooddb/food_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/food_base.h"

namespace forkwise {
namespace {

using testing::padded_name;
using testing::table_of;

// Adding 32 to a character just outside A to Z would turn '@' into '`' and '[' into '{', so the
// second case catches a range that is one too wide.
TEST(FoodLookup, LowercaseNameChangesOnlyAToZ) {
  const struct {
    std::string typed;
    std::string lowered;
  } cases[] = {
      {"Apple PIE", "apple pie"},
      {"AZ@[`{", "az@[`{"},              // the neighbours of A and Z stay
      {"\x8e\x99pfel", "\x8e\x99pfel"},  // code page 437 capitals stay
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(lowercase_name(c.typed), c.lowered) << c.typed;
}

// Padding only lengthens: a text of 15 characters or more comes back whole, so a lookup can be
// longer than the name field.
TEST(FoodLookup, LookupNameIsPaddedToFifteen) {
  EXPECT_EQ(lookup_name("apple"), "apple          ");
  EXPECT_EQ(lookup_name(""), std::string(15, ' '));
  EXPECT_EQ(lookup_name("exactly fifteen"), "exactly fifteen");
  EXPECT_EQ(lookup_name("more than fifteen"), "more than fifteen");
}

TEST(FoodLookup, FindFoodMatchesTheWholeFieldExactly) {
  const FoodTable table = table_of({"Apple", "apple juice", "apple", "apple", "exactly fifteen"});
  const struct {
    std::string lookup;
    std::optional<std::size_t> food;  // its place in the table
  } cases[] = {
      {"apple          ", 2},   // the first of two equal names
      {"Apple          ", 0},   // case counts
      {"apple", std::nullopt},  // trailing blanks count
      {"apple juice    ", 1},
      {"apple juic     ", std::nullopt},
      {"exactly fifteen", 4},
      {"exactly fifteen ", std::nullopt},  // longer than the field
      {"exactly fifteenx", std::nullopt},
  };
  // Places count from 0 and equal names resolve to the lower one, so "apple" at 2 and 3 gives 2.
  for (const auto& c : cases) EXPECT_EQ(find_food(table, c.lookup), c.food) << '"' << c.lookup << '"';
  EXPECT_EQ(find_food(FoodTable{}, "apple          "), std::nullopt);
}

TEST(FoodLookup, SimilarNamesShareTheFirstTwoCharactersInTableOrder) {
  const FoodTable table = table_of({"bread", "apple", "Apricot", "a", "apricot", "ap", "a b", "banana"});
  const struct {
    std::string lookup;
    std::vector<std::string> names;
  } cases[] = {
      {"apxxxxxxxxxxxxx", {padded_name("apple"), padded_name("apricot"), padded_name("ap")}},
      {"Ap             ", {padded_name("Apricot")}},
      {"ap             ", {padded_name("apple"), padded_name("apricot"), padded_name("ap")}},
      // One letter is padded: only names whose second character is a blank.
      {"a              ", {padded_name("a"), padded_name("a b")}},
      {"a", {padded_name("a"), padded_name("a b")}},
      {"zz             ", {}},
  };
  // Characters after the second play no part, so "ap" followed by x's still finds three foods;
  // case does, which keeps "Apricot" out of that list.
  for (const auto& c : cases) EXPECT_EQ(similar_names(table, c.lookup), c.names) << '"' << c.lookup << '"';
  EXPECT_EQ(similar_names(FoodTable{}, "apple          "), std::vector<std::string>{});
}

TEST(FoodLookup, NamesHoldingWordsHoldEachTypedWordAnywhere) {
  const FoodTable table =
      table_of({"milk", "milk 2%", "2% cottage", "buttermilk 2%", "skim milk", "milk 1%", "Milk 2%"});
  const struct {
    std::string lookup;
    std::vector<std::string> names;
  } cases[] = {
      // Every word, in any order, inside a word too; in table order.
      {"2% milk        ", {padded_name("milk 2%"), padded_name("buttermilk 2%")}},
      {"  2%   milk", {padded_name("milk 2%"), padded_name("buttermilk 2%")}},
      {"1% milk        ", {padded_name("milk 1%")}},
      {"2%             ",
       {padded_name("milk 2%"), padded_name("2% cottage"), padded_name("buttermilk 2%"),
        padded_name("Milk 2%")}},
      {"3% milk        ", {}},
      {"               ", {}},
      {"", {}},
  };
  // One missing word rules a food out: "3% milk" finds nothing although several names hold "milk".
  // A lookup without words gives no names, not the whole table.
  for (const auto& c : cases)
    EXPECT_EQ(names_holding_words(table, c.lookup), c.names) << '"' << c.lookup << '"';
  // All 80 names hold the word, so only the limit can bring the count to 75.
  std::vector<std::string> many;
  for (int i = 1; i <= 80; ++i) many.push_back(std::to_string(i) + " milk");
  EXPECT_EQ(names_holding_words(table_of(many), "milk").size(), 75u);
}

TEST(FoodLookup, SimilarNamesKeepTheFirstSeventyFive) {
  std::vector<std::string> names;
  for (int i = 1; i <= 80; ++i) names.push_back("ap" + std::to_string(i));
  // "apple" itself is not in this table; its "ap" matches all 80 names, and ap76 to ap80 are
  // dropped.
  const std::vector<std::string> similar = similar_names(table_of(names), "apple          ");
  ASSERT_EQ(similar.size(), 75u);
  EXPECT_EQ(similar.front(), padded_name("ap1"));
  EXPECT_EQ(similar.back(), padded_name("ap75"));
}

}  // namespace
}  // namespace forkwise
