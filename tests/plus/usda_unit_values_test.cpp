// A USDA food's values for one unit, as record fields: the rounding from the
// exact product, the fields' widths, and agreement with the shipped FORKBASE.

#include "plus/usda_unit_values.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace forkwise {
namespace {

UsdaFood food_per_100g(Milli calories, Milli protein, Milli carbohydrate, Milli fat) {
  UsdaFood food;
  food.calories = calories;
  food.protein = protein;
  food.carbohydrate = carbohydrate;
  food.fat = fat;
  return food;
}

TEST(UsdaUnitValues, RoundedHalfUpFromTheExactProductToFitEachField) {
  struct Case {
    const char* what;
    UsdaFood food;
    Milli grams;
    UnitValues values;
  };
  const Case cases[] = {
      // 143 kcal, 12.56 g, 0.72 g, 9.51 g per 100 g; 50 g: 71.5, 6.28, .36, 4.755
      {"egg, one large", food_per_100g(143'000, 12'560, 720, 9'510), 50'000, {"72", "6", ".4", "5"}},
      {"below 10: tenths in the wide fields",
       food_per_100g(98'000, 98'000, 98'000, 98'000),
       10'000,
       {"9.8", "10", "9.8", "10"}},
      {"whole tenths lose their point",
       food_per_100g(50'000, 50'000, 50'000, 50'000),
       10'000,
       {"5", "5", "5", "5"}},
      {"exact halves go up", food_per_100g(5'000, 5'000, 5'000, 5'000), 1'000, {".1", ".1", ".1", ".1"}},
      {"just below a half goes down", food_per_100g(4'999, 4'999, 4'999, 4'999), 1'000, {"0", "0", "0", "0"}},
      {"9.95 becomes 10", food_per_100g(99'500, 99'500, 99'500, 99'500), 10'000, {"10", "10", "10", "10"}},
      {"nothing", food_per_100g(0, 0, 0, 0), 28'350, {"0", "0", "0", "0"}},
      {"fields full", food_per_100g(900'000, 99'000, 999'000, 99'000), 100'000, {"900", "99", "999", "99"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<UnitValues> values = unit_values(c.food, c.grams);
    ASSERT_TRUE(values);
    EXPECT_EQ(values->calories, c.values.calories);
    EXPECT_EQ(values->protein, c.values.protein);
    EXPECT_EQ(values->carbohydrate, c.values.carbohydrate);
    EXPECT_EQ(values->fat, c.values.fat);
  }
}

TEST(UsdaUnitValues, FurtherNutrientsOfAUnitAreRoundedToHundredthsAndNotKnownStaysSo) {
  UsdaFood egg = food_per_100g(143'000, 12'560, 720, 9'510);
  egg.extras = {0, 370, 3'126, 142'000, std::nullopt, 372'000};
  // 50 g: 0, .185, 1.563, 71, -, 186; 28.35 g: 0, .104895, .886221, 40.257, -, 105.462
  EXPECT_EQ(unit_extras(egg, 50'000).texts,
            (std::array<std::string, 6>{"0", "0.19", "1.56", "71", "", "186"}));
  EXPECT_EQ(unit_extras(egg, 28'350).texts,
            (std::array<std::string, 6>{"0", "0.1", "0.89", "40.26", "", "105.46"}));
  EXPECT_FALSE(unit_extras(food_per_100g(1, 1, 1, 1), 50'000).any_known());
}

TEST(UsdaUnitValues, AValueBeyondItsFieldGivesNothing) {
  // 1 lb of chicken breast: 140 g of protein does not fit two characters.
  EXPECT_FALSE(unit_values(food_per_100g(165'000, 31'020, 0, 3'570), 453'600));
  EXPECT_FALSE(unit_values(food_per_100g(900'000, 0, 0, 0), 1'200'000));  // 10800 kcal
  EXPECT_FALSE(unit_values(food_per_100g(0, 0, 99'980, 0), 1'000'000));   // 999.8 g carbohydrate
  EXPECT_TRUE(unit_values(food_per_100g(0, 0, 99'940, 0), 1'000'000));    // 999.4 g rounds to 999
}

std::string shipped(const char* name) {
  std::ifstream in(std::string(FORKWISE_DATA_DIR) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> split(const std::string& line, char separator) {
  std::vector<std::string> fields(1);
  for (const char ch : line) {
    if (ch == separator) {
      fields.emplace_back();
    } else {
      fields.back() += ch;
    }
  }
  return fields;
}

// Every record of the shipped FORKBASE that tools/build_forkbase.py made from
// one whole household measure of a USDA food (data/foods.csv says which):
// the same values come out here, from the compact file's numbers, and the
// same further nutrients as data/FORKNUTR gives it.
TEST(UsdaUnitValues, AgreeWithEveryShippedRecordOfAWholeMeasure) {
  std::string error;
  const auto foods = parse_usda_foods(shipped("usda_foods.tsv"), &error);
  ASSERT_TRUE(foods) << error;
  const auto extras = parse_nutrients(shipped("FORKNUTR"), &error);
  ASSERT_TRUE(extras) << error;
  std::map<std::string, const UsdaFood*> by_number;
  for (const auto& food : foods->foods) by_number[food.number] = &food;
  const std::string base = shipped("FORKBASE");
  std::map<std::string, std::string> records;  // by name
  for (std::size_t at = 0; at + 36 <= base.size(); at += 36) {
    std::string name = base.substr(at, 15);
    name.erase(name.find_last_not_of(' ') + 1);
    records[name] = base.substr(at, 36);
  }

  int compared = 0;
  std::istringstream list(shipped("foods.csv"));
  for (std::string line; std::getline(list, line);) {
    // ndb, name, unit, group, measure, qty, grams, ...: no commas in these.
    const std::vector<std::string> fields = split(line, ',');
    if (line.empty() || line[0] == '#' || fields.size() < 7 || fields[0].empty() || fields[0] == "ndb")
      continue;
    const auto food = by_number.find(fields[0]);
    ASSERT_NE(food, by_number.end()) << line;
    std::optional<Milli> grams;
    for (const auto& measure : food->second->measures) {
      if (measure.name == fields[4]) {
        if (milli_text(measure.amount) == fields[5]) grams = measure.grams;
        break;  // the build takes the first measure of the name
      }
    }
    if (fields[4] == "g" && fields[5].find('.') == std::string::npos) grams = std::stoll(fields[5]) * 1000;
    if (!grams) continue;  // a part of a measure: its weight is not exact here
    SCOPED_TRACE(line);
    const std::optional<UnitValues> values = unit_values(*food->second, *grams);
    ASSERT_TRUE(values);
    auto right = [](const std::string& text, std::size_t width) {
      return std::string(width - text.size(), ' ') + text;
    };
    ASSERT_TRUE(records.count(fields[1]));
    EXPECT_EQ(right(values->calories, 4) + right(values->protein, 2) + right(values->carbohydrate, 3) +
                  right(values->fat, 2),
              records[fields[1]].substr(21, 11));
    ASSERT_TRUE(extras->find(fields[1]));
    EXPECT_EQ(unit_extras(*food->second, *grams), extras->find(fields[1])->values);
    ++compared;
  }
  EXPECT_GT(compared, 300);
}

}  // namespace
}  // namespace forkwise
