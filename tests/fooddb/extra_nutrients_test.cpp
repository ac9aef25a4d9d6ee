// The further nutrients of a food: the file that keeps them by name and
// unit, its refusals, and which line a food takes them from.

#include "fooddb/extra_nutrients.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "fooddb/food_record.h"
#include "fooddb/food_table.h"

namespace forkwise {
namespace {

constexpr std::string_view kShipped =
    "forkwise nutrients 1\n"
    "# comment\n"
    "apple\t1 sm\t3.58\t15.48\t0.04\t1.49\t159.43\t0\n"
    "bread\t1 sl\t\t\t\t\t\t\n"
    "egg\t1 lg\t0\t0.19\t1.56\t71\t69\t186\n";

// A text that does not parse fails the test with the parser's message, then yields an empty table,
// so callers check the size or the pointer found before they rely on a food.
NutrientsTable table(std::string_view text) {
  std::string error;
  auto read = parse_nutrients(text, &error);
  EXPECT_TRUE(read) << error;
  return read.value_or(NutrientsTable{});
}

// The unit is filled up with blanks to five characters, "1 sm" becoming "1 sm ". It must not be
// longer than five: the unsigned subtraction would wrap round to a huge count.
Food food(std::string_view name, std::string_view unit) {
  Food food;
  food.name = name;
  food.unit = std::string(unit) + std::string(5 - unit.size(), ' ');
  return food;
}

TEST(ExtraNutrients, ReadsTheValuesOfEachFoodAndWritesThemBack) {
  const NutrientsTable shipped = table(kShipped);
  ASSERT_EQ(shipped.foods.size(), 3u);
  // The name is given with trailing blanks, and still has to find the line that says plain "egg".
  const FoodNutrients* egg = shipped.find("egg            ");
  ASSERT_TRUE(egg);
  EXPECT_EQ(egg->unit, "1 lg");
  EXPECT_FLOAT_EQ(egg->values.value(kSaturatedFat), 1.56f);
  EXPECT_FLOAT_EQ(egg->values.value(kSodium), 71);
  EXPECT_TRUE(egg->values.known(kFibre));  // a 0 given is known
  EXPECT_FALSE(shipped.find("bread")->values.any_known());
  // Foods are compared by position, so writing must keep their order as well as their values.
  const NutrientsTable again = table(nutrients_text(shipped));
  ASSERT_EQ(again.foods.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(again.foods[i].name, shipped.foods[i].name);
    EXPECT_EQ(again.foods[i].unit, shipped.foods[i].unit);
    EXPECT_EQ(again.foods[i].values, shipped.foods[i].values);
  }
}

TEST(ExtraNutrients, AFoodTakesThemFromItsOwnLineElseTheShippedOneOfItsUnit) {
  const NutrientsTable shipped = table(kShipped);
  NutrientsTable own;
  own.put({"green apple", "1 sm", shipped.find("apple")->values});  // a shipped food renamed
  own.put({"egg", "1 lg", {}});                                     // changed, values not known now
  struct Case {
    const char* name;
    const char* unit;
    const char* sodium;  // empty: not known
  };
  const Case cases[] = {
      {"apple", "1 sm", "1.49"}, {"green apple", "1 sm", "1.49"},
      {"egg", "1 lg", ""},       {"apple", "1 lg", ""},  // another unit says nothing of this one
      {"zucchini", "1 c", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The food's unit is padded and the table's is not, so the two must match despite the blanks.
    EXPECT_EQ(extra_nutrients_of(food(c.name, c.unit), own, shipped).texts[kSodium], c.sodium);
  }
  // Without its own line egg falls back to the shipped 71, which shows that the empty answer above
  // came from that line and not from a failed lookup.
  own.remove("egg");
  EXPECT_EQ(extra_nutrients_of(food("egg", "1 lg"), own, shipped).texts[kSodium], "71");
}

TEST(ExtraNutrients, AFileThatDoesNotReadIsRefusedByLine) {
  const std::string whole(kShipped);
  // Changes the first match in a copy of the sample. The text sought must be there, since replace
  // throws when find returns npos.
  auto replaced = [&](std::string_view from, std::string_view to) {
    std::string text = whole;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // Each message is searched for as a part of the error, so some are cut short. "a very long name"
  // has 16 characters and "1 cups" 6, each one over its limit.
  const std::pair<std::string, const char*> cases[] = {
      {"", "the first line is not \"forkwise nutrients 1\""},
      {replaced("\t159.43\t0", "\t159.43"), "line 3: a line needs a name, a unit and six values"},
      {replaced("\t159.43\t", "\t1e2\t"), "line 3: a value is neither empty nor a number"},
      {replaced("\t159.43\t", "\t-1\t"), "line 3: a value is neither empty nor a number"},
      {replaced("\t159.43\t", "\t.\t"), "line 3: a value is neither empty nor a number"},
      {whole + "egg\t1 lg\t\t\t\t\t\t\n", "line 6: the food egg is there twice"},
      {whole + "egg \t1 lg\t\t\t\t\t\t\n", "line 6: the food egg is there twice"},
      {whole + "kale\t \t\t\t\t\t\t\n",
       "line 6: a food needs a name of 1 to 15 characters and a unit of 1 to 5"},
      {whole + " #kale\t1 c\t\t\t\t\t\t\n", "line 6: a food needs a name of 1 to 15"},
      {whole + "a very long name\t1 c\t\t\t\t\t\t\n", "line 6: a food needs a name of 1 to 15"},
      {whole + "kale\t1 cups\t\t\t\t\t\t\n", "line 6: a food needs a name of 1 to 15 characters and a unit"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(message);
    std::string error;
    EXPECT_FALSE(parse_nutrients(text, &error));
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

TEST(ExtraNutrients, HundredthsAreWrittenWithoutTrailingZeros) {
  // 5 needs a zero put in after the point, 50 loses one zero, and 7100 loses both and the point
  // too.
  const std::pair<long long, const char*> cases[] = {
      {0, "0"}, {5, "0.05"}, {50, "0.5"}, {358, "3.58"}, {7100, "71"}};
  for (const auto& [hundredths, text] : cases) EXPECT_EQ(hundredths_text(hundredths), text);
}

// Every food of the shipped FORKBASE has its line in the shipped file, for
// its own unit; the file itself is checked against the release by the
// build's tests.
TEST(ShippedData, EveryShippedFoodHasItsLineOfFurtherNutrients) {
  // Binary mode keeps the bytes as they are, which the fixed record offsets below rely on.
  auto read = [](const char* name) {
    std::ifstream in(std::string(FORKWISE_DATA_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const NutrientsTable shipped = table(read("FORKNUTR"));
  const std::string base = read("FORKBASE");
  const std::size_t size = kRecordSize;
  ASSERT_EQ(base.size() % size, 0u);
  // With equal counts and a line found for each record, no line is left over for a food that is
  // not shipped, as long as the names in FORKBASE differ.
  ASSERT_EQ(shipped.foods.size(), base.size() / size);
  for (std::size_t at = 0; at < base.size(); at += size) {
    const Food food = food_of_record(std::string_view(base).substr(at, size));
    const FoodNutrients* line = shipped.find(food.name);
    ASSERT_TRUE(line) << food.name;
    EXPECT_EQ(line->unit + std::string(5 - line->unit.size(), ' '), food.unit) << food.name;
  }
}

}  // namespace
}  // namespace forkwise
