// The care team's targets of the further nutrients in FORKPLAN: the lines
// read and written back, the ones refused, and how a day stands against
// each when some foods do not know the nutrient.

#include "diary/nutrient_targets.h"

#include <gtest/gtest.h>

#include "diary/meal_plan.h"

namespace forkwise {
namespace {

// Deliberately not in the form it is written back: the order differs, Fiber becomes fibre, and the
// 25 gains its unit.
constexpr std::string_view kPlan =
    "sodium: under 2300 mg  # the care team's\n"
    "Fiber: at least 25\n"
    "saturated fat: under 10%\n"
    "Breakfast: 2 bread, 1 fruit\n";

TEST(NutrientTargets, ThePlanReadsThemAndWritesThemBack) {
  const PlanRead read = read_plan(kPlan);
  ASSERT_TRUE(read.errors.empty()) << read.errors.front().reason;
  const NutrientTargets& targets = read.plan.nutrient_targets;
  // Targets are indexed by nutrient, and one that is not set is empty. The last field tells a
  // share of the calories from an amount, so the 10 of saturated fat is a percentage, while 2300
  // is in sodium's own unit, mg.
  EXPECT_EQ(targets.targets[kSodium], (NutrientTarget{TargetKind::kUnder, 2300, false}));
  EXPECT_EQ(targets.targets[kFibre], (NutrientTarget{TargetKind::kAtLeast, 25, false}));
  EXPECT_EQ(targets.targets[kSaturatedFat], (NutrientTarget{TargetKind::kUnder, 10, true}));
  EXPECT_FALSE(targets.targets[kPotassium]);
  EXPECT_EQ(targets.notes[kSodium], "# the care team's");
  ASSERT_EQ(read.plan.meals.size(), 1u);
  const std::string written = plan_text(read.plan);
  // Searched for as one piece, so the three lines have to follow each other in this order with
  // nothing between them.
  EXPECT_NE(written.find(
                "fibre: at least 25 g\nsaturated fat: under 10%\nsodium: under 2300 mg  # the care team's\n"),
            std::string::npos)
      << written;
  EXPECT_EQ(read_plan(written).plan.nutrient_targets, targets);
  // A plan without them sets none.
  for (const auto& target : read_plan("Lunch: 1 bread\n").plan.nutrient_targets.targets) EXPECT_FALSE(target);
}

TEST(NutrientTargets, ALineThatIsNoTargetIsRefusedWithItsReason) {
  // The reasons are parts of the full message, looked for with find. A target needs "under" or "at
  // least", the nutrient's own unit if one is given, and a share of at most 100%. The last case
  // holds two lines, of which only the second is refused.
  const std::pair<const char*, const char*> cases[] = {
      {"sodium: 2300 mg", "a target of sodium is under or at least an amount in mg"},
      {"sodium: under 2300 g", "a target of sodium is under or at least"},
      {"sodium: under 10%", "a target of sodium is under or at least"},  // no share of the calories
      {"fibre: at least lots", "a target of fibre is under or at least"},
      {"sugars: under 101%", "or a share of the calories, as in under 10%"},
      {"sodium: under -5 mg", "a target of sodium"},
      {"sodium: under 2300 mg\nsodium: under 1500 mg", "the target of sodium is set twice"},
  };
  for (const auto& [text, reason] : cases) {
    SCOPED_TRACE(text);
    const PlanRead read = read_plan(std::string(text) + "\nLunch: 1 bread\n");
    ASSERT_EQ(read.errors.size(), 1u);
    EXPECT_NE(read.errors.front().reason.find(reason), std::string::npos) << read.errors.front().reason;
    EXPECT_EQ(read.plan.meals.size(), 1u);
  }
}

// The count of unknown foods is out of three unless a case says otherwise.
ExtraTotal total(float amount, int not_known, int foods = 3) { return ExtraTotal{amount, not_known, foods}; }

TEST(NutrientTargets, ADayMeetsATargetMissesItOrCannotTellYet) {
  const NutrientTarget under{TargetKind::kUnder, 2300, false};
  const NutrientTarget at_least{TargetKind::kAtLeast, 25, false};
  const NutrientTarget share{TargetKind::kUnder, 10, true};  // of 1800 kcal: 20 g of saturated fat
  struct Case {
    const char* what;
    std::size_t nutrient;
    NutrientTarget target;
    ExtraTotal total;
    TargetStanding standing;
  };
  // Foods that do not know the nutrient can only add to the total. So 2400 has already missed
  // "under 2300" and 26 has already met "at least 25", whatever the rest hold, while 1840 or 18
  // with foods unknown could still go either way. Exactly at the figure, "under" is missed and "at
  // least" is met.
  const Case cases[] = {
      {"under, all known", kSodium, under, total(1840, 0), TargetStanding::kMet},
      {"under, reached", kSodium, under, total(2300, 0), TargetStanding::kNotMet},
      {"under, the known part over already", kSodium, under, total(2400, 2), TargetStanding::kNotMet},
      {"under, foods not known could tip it", kSodium, under, total(1840, 2), TargetStanding::kNotKnown},
      {"at least, reached", kFibre, at_least, total(25, 0), TargetStanding::kMet},
      {"at least, the known part enough", kFibre, at_least, total(26, 1), TargetStanding::kMet},
      {"at least, short", kFibre, at_least, total(18, 0), TargetStanding::kNotMet},
      {"at least, short so far", kFibre, at_least, total(18, 1), TargetStanding::kNotKnown},
      {"a share of the calories, within", kSaturatedFat, share, total(19.9f, 0), TargetStanding::kMet},
      {"a share of the calories, over", kSaturatedFat, share, total(20.5f, 0), TargetStanding::kNotMet},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(target_standing(c.nutrient, c.target, c.total, 1800), c.standing);
  }
  // A share becomes grams through the energy in a gram: 10% of 1800 kcal is 180 kcal, which is 20
  // g of fat at 9 kcal a gram, or 45 g of sugars at 4.
  EXPECT_FLOAT_EQ(target_amount(kSaturatedFat, share, 1800), 20);
  EXPECT_FLOAT_EQ(target_amount(kSugars, share, 1800), 45);
}

}  // namespace
}  // namespace forkwise
