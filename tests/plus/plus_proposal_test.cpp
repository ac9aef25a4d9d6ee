// What forkplus proposes: the measures offered, a unit that fits five
// characters, a name that fits fifteen, and a group from the USDA group and
// the nutrients.

#include "plus/plus_proposal.h"

#include <gtest/gtest.h>

#include "fooddb/append_rules.h"

namespace forkwise {
namespace {

// Amounts and grams are in thousandths: {500, 120'000, "cup, chopped"} is half a cup weighing 120
// g. Each result also goes through the append's own check of the unit field, so a proposal can
// never be one that the user would be refused for typing.
TEST(PlusProposal, UnitsFitTheFieldAndBeginWithANumber) {
  struct Case {
    UsdaMeasure measure;
    const char* unit;
  };
  // The unit gets shorter as the amount gets longer: "1 cup", then ".5 c", then ".333c" without
  // the space. Where even that is too long the weight is used: 0.125 tablespoons would need
  // ".125tbs", seven characters, so 4.2 g stands in for it.
  const Case cases[] = {
      {{1000, 244'000, "cup"}, "1 cup"},
      {{500, 120'000, "cup, chopped"}, ".5 c"},
      {{333, 80'000, "cup"}, ".333c"},
      {{1500, 360'000, "cups"}, "1.5 c"},
      {{1000, 14'200, "tbsp"}, "1 tbs"},
      {{1000, 4'200, "tsp"}, "1 tsp"},
      {{3000, 85'000, "oz"}, "3 oz"},
      {{8000, 240'000, "fl oz"}, "8floz"},
      {{1000, 28'000, "slice"}, "1 sl"},
      {{1000, 50'000, "large"}, "1 lg"},
      {{1000, 149'000, "small (2-3/4\" dia)"}, "1 sm"},
      {{1000, 170'000, "steak"}, "1 ea"},
      {{10000, 30'000, "pieces"}, "10 pc"},
      {{100'000, 100'000, "g"}, "100 g"},
      {{3527, 100'000, "oz"}, "100 g"},  // no short form fits: the weight
      {{167, 4'500, "cup"}, ".167c"},
      {{83, 2'300, "cup"}, ".083c"},
      {{125, 4'200, "tablespoons"}, "4.2 g"},
      {{1000, 1'134'000, "package (2.5 lb)"}, "1 pkg"},
      {{12345, 1'134'000, "package (2.5 lb)"}, "1134g"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.measure.name);
    const std::string unit = proposed_unit(c.measure);
    EXPECT_EQ(unit, c.unit);
    EXPECT_EQ(refusal(kUnitField, unit), std::nullopt);
  }
}

// Parts of the description are added while the name stays within 15 characters, and one that does
// not fit is passed over, not the end of the search: "broilers or fryers" is skipped and "breast"
// still makes "chicken breast", 14 characters.
TEST(PlusProposal, NamesTakeTheDescriptionsPartsThatFit) {
  struct Case {
    const char* description;
    const char* name;
  };
  // The later cases are the awkward ones: text in brackets is dropped, a leading "100%" is left
  // out, a single long word is cut at 15 characters, and a description with nothing usable gives
  // "food".
  const Case cases[] = {
      {"Egg, whole, raw, fresh", "egg whole raw"},
      {"Butter, salted", "butter salted"},
      {"Milk, whole, 3.25% milkfat, with added vitamin D", "milk whole"},
      {"Chicken, broilers or fryers, breast, meat only, cooked, roasted", "chicken breast"},
      {"Acerola, (west indian cherry), raw", "acerola raw"},
      {"Cereals ready-to-eat, QUAKER, CAP'N CRUNCH", "cereals quaker"},
      {"Babyfood, juice, apple - cherry", "babyfood juice"},
      {"Pie fillings, blueberry, canned", "pie fillings"},
      {"100% natural cereal", "natural cereal"},
      {"Frankfurter,    beef;  low fat", "frankfurter"},
      {"Supercalifragilisticexpialidocious, raw", "supercalifragil"},
      {"(note only)", "food"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    const std::string name = proposed_name(c.description);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(refusal(kNameField, name), std::nullopt);
  }
}

// Nutrients are in thousandths of a gram per 100 g, so 3'150 is 3.15 g. The calories and the
// measures are left as the type sets them.
UsdaFood food_of(std::string group, Milli protein, Milli carbohydrate, Milli fat) {
  UsdaFood food;
  food.group = std::move(group);
  food.protein = protein;
  food.carbohydrate = carbohydrate;
  food.fat = fat;
  return food;
}

// Two inputs decide: the unit's own values settle whether it is FREE, and otherwise the USDA group
// and the nutrients per 100 g choose.
TEST(PlusProposal, GroupFromTheUsdaGroupAndWhereTheEnergyComesFrom) {
  const UnitValues unit{"100", "5", "10", "5"};  // too much for FREE
  struct Case {
    const char* what;
    UsdaFood food;
    UnitValues values;
    const char* group;
  };
  // Cheddar and cream cheese have nearly the same fat, 33.1 and 34.2 g; their protein, 24.9
  // against 5.9 g, puts one in group 2 and the other in 3. The croissant stays in 1 with the bread
  // although its fat gives slightly more energy than its carbohydrate, about 189 against 183 kcal.
  // Both FREE limits are inclusive, as the pair at 20 and 21 kcal shows.
  const Case cases[] = {
      {"whole milk", food_of("01", 3'150, 4'800, 3'250), unit, "4"},
      {"cheddar", food_of("01", 24'900, 1'300, 33'100), unit, "2"},
      {"cream cheese", food_of("01", 5'900, 4'100, 34'200), unit, "3"},
      {"beef", food_of("13", 26'000, 0, 15'000), unit, "2"},
      {"olive oil", food_of("04", 0, 0, 100'000), unit, "3"},
      {"apple", food_of("09", 260, 13'810, 170), unit, "6"},
      {"carrot", food_of("11", 930, 9'580, 240), unit, "5"},
      {"potato", food_of("11", 2'000, 17'000, 100), unit, "1"},
      {"kidney beans", food_of("16", 8'700, 22'800, 500), unit, "1"},
      {"tofu", food_of("16", 8'000, 1'900, 4'800), unit, "2"},
      {"peanuts", food_of("16", 25'800, 16'100, 49'200), unit, "3"},
      {"bread", food_of("18", 9'150, 49'060, 3'190), unit, "1"},
      {"croissant", food_of("18", 8'200, 45'800, 21'000), unit, "1"},
      {"a soup, mostly carbohydrate", food_of("06", 1'000, 8'000, 1'000), unit, "1"},
      {"unknown group, mostly protein", food_of("", 19'800, 0, 500), unit, "2"},
      {"a free unit: a teaspoon of mustard",
       food_of("02", 4'000, 5'800, 3'300),
       {"3", ".2", ".3", ".2"},
       "7"},
      {"20 kcal and 5 g is still free", food_of("19", 0, 100'000, 0), {"20", "0", "5", "0"}, "7"},
      {"21 kcal is not", food_of("19", 0, 100'000, 0), {"21", "0", "5", "0"}, "1"},
      {"no energy at all", food_of("14", 0, 0, 0), {"0", "0", "0", "0"}, "7"},
      // Too rich for FREE, which APPEND would refuse: the group its rule
      // suggests, FAT for the calories of alcohol.
      {"whiskey, its energy all alcohol", food_of("14", 0, 0, 0), {"97", "0", "0", "0"}, "3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(proposed_group(c.food, c.values), c.group);
  }
}

// The food's own measures come first, then an ounce of 28.35 g unless it has one, then 100 g. The
// 100 g are stored as an amount of 100 of the measure "g", not as one measure of that weight.
TEST(PlusProposal, MeasuresOfferedAddAnOunceWhereMissingAndAlways100Grams) {
  UsdaFood egg;
  egg.measures = {{1000, 50'000, "large"}};
  const std::vector<UsdaMeasure> offered = offered_measures(egg);
  ASSERT_EQ(offered.size(), 3u);
  EXPECT_EQ(offered[1].name, "oz");
  EXPECT_EQ(offered[1].grams, 28'350);
  EXPECT_EQ(offered[2].name, "g");
  EXPECT_EQ(offered[2].amount, 100'000);

  UsdaFood cheese;
  cheese.measures = {{1000, 28'350, "oz"}, {1000, 113'000, "cup, diced"}};
  EXPECT_EQ(offered_measures(cheese).size(), 3u);  // its own ounce, then 100 g

  // The ounce added is the standard one and not a third of the food's own measure, which would
  // give 28'333.
  UsdaFood bison;  // measured by 3 oz only: 1 oz is still offered
  bison.measures = {{3000, 85'000, "oz"}};
  const std::vector<UsdaMeasure> by_three = offered_measures(bison);
  ASSERT_EQ(by_three.size(), 3u);
  EXPECT_EQ(by_three[1].amount, 1000);
  EXPECT_EQ(by_three[1].grams, 28'350);
}

// The typed amount scales the weight of the measure it names. The slice is listed as two weighing
// 30 g, so "1 sl" must give 15 g.
TEST(PlusProposal, ATypedUnitNamesAnAmountOfAnOfferedMeasure) {
  const std::vector<UsdaMeasure> offered = {
      {1000, 174'000, "cup (4.86 large eggs)"},
      {1000, 14'900, "tbsp"},
      {1000, 50'000, "large"},
      {2000, 30'000, "slice"},
      {1000, 28'350, "oz"},
      {100'000, 100'000, "g"},
  };
  struct Case {
    const char* typed;
    std::optional<UsdaMeasure> measure;
  };
  // Long and short forms lead to the same measure, in either case and with or without the space. A
  // text that repeats the measure in full keeps its full name; a shorter one gets the plain name,
  // "cup". ".0001 g" fails because amounts go no finer than a thousandth.
  const Case cases[] = {
      {"1 cup (4.86 large eggs)", UsdaMeasure{1000, 174'000, "cup (4.86 large eggs)"}},
      {"0.5 cup", UsdaMeasure{500, 87'000, "cup"}},
      {".5 c", UsdaMeasure{500, 87'000, "cup"}},
      {"1.5cups", UsdaMeasure{1500, 261'000, "cup"}},
      {"2 tbs", UsdaMeasure{2000, 29'800, "tbsp"}},
      {"1 Tablespoon", UsdaMeasure{1000, 14'900, "tbsp"}},
      {"3 lg", UsdaMeasure{3000, 150'000, "large"}},
      {"1 ea", UsdaMeasure{1000, 50'000, "large"}},  // the first of a kind
      {"1 sl", UsdaMeasure{1000, 15'000, "slice"}},  // per slice of two slices' weight
      {"30 g", UsdaMeasure{30'000, 30'000, "g"}},
      {"  2 oz", UsdaMeasure{2000, 56'700, "oz"}},
      {"2 tsp", std::nullopt},  // no such measure
      {"2 dz", std::nullopt},
      {"cup", std::nullopt},  // no amount
      {"0 g", std::nullopt},
      {"1.2.3 cup", std::nullopt},
      {".0001 g", std::nullopt},
      {"2", std::nullopt},  // no measure
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::optional<UsdaMeasure> measure = typed_measure(offered, c.typed);
    // Must come before the values are read: it stops the test if one side is empty and the other
    // is not, and the next line passes over the cases where both are.
    ASSERT_EQ(measure.has_value(), c.measure.has_value());
    if (!measure) continue;
    EXPECT_EQ(measure->amount, c.measure->amount);
    EXPECT_EQ(measure->grams, c.measure->grams);
    EXPECT_EQ(measure->name, c.measure->name);
  }
}

}  // namespace
}  // namespace forkwise
