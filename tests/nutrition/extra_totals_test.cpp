// The further nutrients added up over foods of which some do not know one:
// the known part is added, the total says how many foods it lacks, and a
// total that no food knows is not known, never 0.

#include "nutrition/extra_totals.h"

#include <gtest/gtest.h>

namespace forkwise {
namespace {

// Builds foods whose sodium and fibre are texts per unit, adds them to an ExtraTotals by quantity,
// and compares the wording made from each nutrient's total. An empty text means not known, which
// is kept apart from a known "0" all the way to the wording. Meals are summed the same way, by
// adding one ExtraTotals to another.
ExtraNutrients with_sodium(const char* sodium, const char* fibre = "") {
  ExtraNutrients values;
  values.texts[kSodium] = sodium;
  values.texts[kFibre] = fibre;
  return values;
}

TEST(ExtraTotals, AddsWhatIsKnownAndCountsTheFoodsThatLackIt) {
  struct Case {
    const char* what;
    std::vector<std::pair<ExtraNutrients, float>> foods;  // per unit, quantity
    const char* sodium;
    const char* fibre;
  };
  // Foods are counted once each, whatever their quantity: 920 x 2 gives 1,840, and the two unknown
  // foods of quantities 1 and 3 count as 2, not 4. Taking a food out is an add with quantity -1.
  // Its known sodium cancels to 0, but its unknown fibre stays not known, unlike the empty list,
  // which gives 0.
  const Case cases[] = {
      {"every food knows it", {{with_sodium("920", "1.5"), 2}}, "sodium 1,840 mg", "fibre 3.0 g"},
      {"two foods lack it",
       {{with_sodium("920", "1.5"), 2}, {with_sodium(""), 1}, {with_sodium(""), 3}},
       "sodium at least 1,840 mg; 2 foods not known",
       "fibre at least 3.0 g; 2 foods not known"},
      {"one lacks it",
       {{with_sodium("71"), 1}, {with_sodium(""), 1}},
       "sodium at least 71 mg; 1 food not known",
       "fibre not known"},
      {"a known 0 is 0", {{with_sodium("0", "0"), 1}}, "sodium 0 mg", "fibre 0.0 g"},
      {"no food at all", {}, "sodium 0 mg", "fibre 0.0 g"},
      {"a food taken back out",
       {{with_sodium("71.5"), 1}, {with_sodium("71.5"), -1}},
       "sodium 0 mg",
       "fibre not known"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExtraTotals totals;
    for (const auto& [values, quantity] : c.foods) totals.add(values, quantity);
    EXPECT_EQ(extra_total_text(kSodium, totals.nutrients[kSodium]), c.sodium);
    EXPECT_EQ(extra_total_text(kFibre, totals.nutrients[kFibre]), c.fibre);
  }
}

TEST(ExtraTotals, MealsAddUpToTheDayWithTheirFoodsNotKnown) {
  ExtraTotals breakfast;
  breakfast.add(with_sodium("500"), 1);
  ExtraTotals lunch;
  lunch.add(with_sodium(""), 1);
  lunch.add(with_sodium("1340"), 1);
  ExtraTotals day;
  day += breakfast;
  day += lunch;
  // 500 + 1340 gives 1,840, and lunch's one unknown food must survive both sums.
  EXPECT_EQ(extra_total_text(kSodium, day.nutrients[kSodium]), "sodium at least 1,840 mg; 1 food not known");
  // Passing false leaves out the nutrient's name.
  EXPECT_EQ(extra_total_text(kSodium, day.nutrients[kSodium], false), "at least 1,840 mg; 1 food not known");
}

TEST(ExtraTotals, AmountsAreShownInTenthsOfGramsAndWholeMilligrams) {
  // The nutrient picks both unit and rounding: 25.04 drops to 25.0 g, while 2299.5 goes up to
  // 2,300 mg.
  const std::tuple<std::size_t, float, const char*> cases[] = {
      {kFibre, 25.04f, "25.0 g"},      {kSaturatedFat, 0.05f, "0.1 g"},
      {kSugars, 1234.5f, "1,234.5 g"}, {kSodium, 2299.5f, "2,300 mg"},
      {kPotassium, 999.4f, "999 mg"},  {kCholesterol, 1000000, "1,000,000 mg"},
  };
  for (const auto& [nutrient, amount, text] : cases) EXPECT_EQ(extra_amount_text(nutrient, amount), text);
}

}  // namespace
}  // namespace forkwise
