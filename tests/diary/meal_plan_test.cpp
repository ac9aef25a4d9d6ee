/*
 * Checks that read_plan turns the plan's text into a MealPlan with a list of refused lines, and
 * that plan_text writes the plan out again. Reading does not stop at a bad line: the line is
 * reported by its number and reason, and the good lines still enter the plan. Reading and writing
 * have to agree, so several tests read the written text again and compare. Names, comments and
 * glucose targets all go through this round trip.
 */
#include "diary/meal_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace forkwise {
namespace {

// The allowance is filled by position: bread, meat, fat, milk, vegetable, fruit. The lines under
// test name the lists in other orders, so a figure put in the wrong place here looks like a
// reading error.
struct ReadCase {
  const char* line;
  const char* name;
  Exchanges allowance;
};

TEST(MealPlan, ReadsAMealLineInEveryWayAPersonWritesIt) {
  // Case, plurals, blanks around the name and a comma at the end make no difference, and the name
  // keeps the case it was typed in. Starch counts as bread and protein as meat. The byte order
  // mark stands in a literal of its own because a hex escape takes in every hex digit that
  // follows, and the E and a of Early are hex digits.
  const std::vector<ReadCase> cases = {
      {"Breakfast: 2 bread, 1 fruit, 1 milk, 1 fat", "Breakfast", {2, 0, 1, 1, 0, 1}},
      {"lunch: 1 MEAT, 2 Vegetables, 1.5 Breads", "lunch", {1.5f, 1, 0, 0, 2, 0}},
      {"  Snack :  .5 fruit ,1 milks  # after school", "Snack", {0, 0, 0, 1, 0, 0.5f}},
      {"Dinner: 3 meats, 2 fats, 2 veg, 1 fruits", "Dinner", {0, 3, 2, 0, 2, 1}},
      {"Tea:", "Tea", {}},
      {"Feast: 99 bread, 0.125 fat", "Feast", {99, 0, 0.125f, 0, 0, 0}},  // the most, the finest
      {"Late\t: 2bread,", "Late", {2, 0, 0, 0, 0, 0}},
      // The newer food lists' words.
      {"Supper: 2 starch, 1 protein", "Supper", {2, 1, 0, 0, 0, 0}},
      {"Tea: 1 Starches, 2 proteins, 3 non-starchy vegetables", "Tea", {1, 2, 0, 0, 3, 0}},
      {"Soup: 1 Non-Starchy  Vegetable, 0.5 fat", "Soup", {0, 0, 0.5f, 0, 1, 0}},
      {"Greens: 2 nonstarchy vegetables", "Greens", {0, 0, 0, 0, 2, 0}},
      {"\xEF\xBB\xBF"
       "Early: 1 fat\r\n",
       "Early",
       {0, 0, 1, 0, 0, 0}},  // saved with a byte order mark
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.line);
    const PlanRead read = read_plan(c.line);
    // The message is built only when the check fails, so front() is not called on an empty list.
    ASSERT_TRUE(read.errors.empty()) << read.errors.front().reason;
    ASSERT_EQ(read.plan.meals.size(), 1u);
    const PlannedMeal& meal = read.plan.meals.front();
    EXPECT_EQ(meal.name, c.name);
    EXPECT_EQ(meal.allowance.bread, c.allowance.bread);
    EXPECT_EQ(meal.allowance.meat, c.allowance.meat);
    EXPECT_EQ(meal.allowance.fat, c.allowance.fat);
    EXPECT_EQ(meal.allowance.milk, c.allowance.milk);
    EXPECT_EQ(meal.allowance.vegetable, c.allowance.vegetable);
    EXPECT_EQ(meal.allowance.fruit, c.allowance.fruit);
  }
}

struct RefusedCase {
  const char* line;
  const char* reason;
};

TEST(MealPlan, RefusesALineItCannotReadAndSaysWhy) {
  // A comma with a digit right on both sides is taken for a decimal comma, so 1,5 gets its own
  // advice, while the comma and blank in "2, 1 fruit" part two items and leave the 2 without a
  // list. The number in 1e1 ends at the e, which makes "e1 bread" the unknown list. Amounts run
  // from 0 to 99 with at most three decimal places.
  const std::vector<RefusedCase> cases = {
      {"Breakfast 2 bread",
       "no colon: write the meal's name, a colon and its exchanges, as in Lunch: 2 bread, 1 fruit"},
      {": 2 bread", "no meal name before the colon"},
      {"Second breakfast: 1 bread", "the meal name 'Second breakfast' is longer than 11 characters"},
      {"Lunch: 2 brd", "'brd' is not a list: bread, meat, fat, milk, vegetable or fruit"},
      {"Lunch: two bread", "'two bread' does not begin with a number, as in 2 bread"},
      {"Lunch: 1.2.3 bread", "'1.2.3' is not a number with at most 3 places after the point"},
      {"Lunch: 0.00001 bread", "'0.00001' is not a number with at most 3 places after the point"},
      {"Lunch: 1e1 bread", "'e1 bread' is not a list: bread, meat, fat, milk, vegetable or fruit"},
      {"Lunch: -1 bread", "'-1 bread': an amount cannot be below 0"},
      {"Lunch: 2", "'2': name the list after the number, as in 2 bread"},
      {"Lunch: 1,5 bread", "'1,5': write 1.5, with a point"},
      {"Lunch: 1 fruit, 12,25 starch", "'12,25': write 12.25, with a point"},
      {"Lunch: 2, 1 fruit", "'2': name the list after the number, as in 2 bread"},
      {"Lunch: 1 bread, 2 breads", "bread is named twice"},
      {"Lunch: 100 fat", "'100 fat': more than 99 exchanges"},
      {"carbohydrate portion: 0",
       "the carbohydrate portion is the grams of one carb choice, a number from 1 to 100"},
      {"carbohydrate portion: 0.5",
       "the carbohydrate portion is the grams of one carb choice, a number from 1 to 100"},
      {"carbohydrate portion: 1e1",
       "the carbohydrate portion is the grams of one carb choice, a number from 1 to 100"},
      {"Carbohydrate Portion: lots",
       "the carbohydrate portion is the grams of one carb choice, a number from 1 to 100"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.line);
    const PlanRead read = read_plan(std::string("Breakfast: 1 bread\n") + c.line + "\n");
    ASSERT_EQ(read.errors.size(), 1u);
    EXPECT_EQ(read.errors.front(), (PlanLineError{2, c.reason}));
    EXPECT_EQ(read.plan.meals.size(), 1u) << "a refused line adds nothing";
  }
}

// A meal named by an invalid UTF-8 sequence, a blank written in two bytes,
// keeps a name that the plan writes and reads back.
TEST(MealPlan, AnInvalidNameIsNeverReadAsABlank) {
  // These two bytes carry the bits of 0x20, a space. Decoded that way, the name would be trimmed
  // to nothing and the line refused; instead each byte becomes a question mark.
  const PlanRead read = read_plan("\xC0\xA0: 1 bread\n");
  ASSERT_TRUE(read.errors.empty());
  ASSERT_EQ(read.plan.meals.size(), 1u);
  EXPECT_EQ(read.plan.meals[0].name, "??");
  const PlanRead again = read_plan(plan_text(read.plan));
  EXPECT_TRUE(again.errors.empty());
  EXPECT_EQ(again.plan.meals.size(), 1u);
}

TEST(MealPlan, RefusesWhatOnlyTheWholeFileShows) {
  std::string text =
      "carbohydrate portion: 10\n\n# a comment\nLunch: 1 bread\nLUNCH: 2 bread\ncarbohydrate portion: 12\n";
  for (int meal = 1; meal <= 8; ++meal) text += "Meal " + std::to_string(meal) + ": 1 fat\n";
  const PlanRead read = read_plan(text);
  EXPECT_EQ(read.plan.carb_portion, 10);
  ASSERT_EQ(read.plan.meals.size(), 8u);
  const std::vector<PlanLineError> expected = {
      {5, "the meal 'LUNCH' is named twice"},
      {6, "the carbohydrate portion is set twice"},
      {14, "a plan holds at most 8 meals"},
  };
  EXPECT_EQ(read.errors, expected);
}

TEST(MealPlan, WritesWhatItReadsBackTheSame) {
  const PlanRead example = read_plan(example_plan_text());
  ASSERT_TRUE(example.errors.empty());
  EXPECT_TRUE(is_example_plan(example.plan));
  EXPECT_EQ(example.plan.meals.size(), 5u);
  EXPECT_EQ(plan_text(example.plan), example_plan_text());

  MealPlan plan;
  plan.carb_portion = 12.5f;
  // In memory é is the single byte 0x82, while the plan's text holds it in UTF-8, so writing and
  // reading each convert it. Lists with an amount of 0 are left out, and a meal without any is
  // written as its name and colon alone.
  plan.meals = {{"Caf\x82", {1.5f, 0, 0.1f, 0, 0, 3}, {}, {}}, {"Empty", {}, {}, {}}};
  const std::string text = plan_text(plan);
  EXPECT_EQ(text, "carbohydrate portion: 12.5\nCafé: 1.5 bread, 0.1 fat, 3 fruit\nEmpty:\n");
  const PlanRead again = read_plan(text);
  ASSERT_TRUE(again.errors.empty());
  EXPECT_FALSE(is_example_plan(again.plan));
  EXPECT_EQ(again.plan.meals[0].name, "Caf\x82");
  EXPECT_EQ(again.plan.meals[0].allowance.fat, 0.1f);
  EXPECT_EQ(plan_text(again.plan), text);
}

// A dietitian's comments are the plan's too: the plan written again keeps
// each beside its meal, however the meals are moved, and those at the end.
TEST(MealPlan, KeepsEachCommentWithItsMeal) {
  const std::string_view text =
      "# from the clinic, 2 November\n"
      "carbohydrate portion: 15  # as the clinic counts\n"
      "# with the morning insulin\n"
      "Breakfast: 2 bread, 1 fruit  # coffee is free\n"
      "Lunch: 2 bread, 2 meat\n"
      "# only on gym days\n"
      "Snack: 1 bread\n"
      "# next visit in March\n";
  PlanRead read = read_plan(text);
  ASSERT_TRUE(read.errors.empty());
  EXPECT_EQ(plan_text(read.plan), text);
  // The meals become Snack, Lunch, Breakfast, and erasing the middle one drops Lunch, which has no
  // comment. A comment line belongs to the meal below it, but the one after the last meal belongs
  // to the plan and stays at the end.
  std::swap(read.plan.meals[0], read.plan.meals[2]);
  read.plan.meals.erase(read.plan.meals.begin() + 1);
  EXPECT_EQ(plan_text(read.plan),
            "# from the clinic, 2 November\n"
            "carbohydrate portion: 15  # as the clinic counts\n"
            "# only on gym days\n"
            "Snack: 1 bread\n"
            "# with the morning insulin\n"
            "Breakfast: 2 bread, 1 fruit  # coffee is free\n"
            "# next visit in March\n");
}

TEST(MealPlan, ReadsTheCareTeamsGlucoseLinesInThePlansUnit) {
  // The unit may follow the targets it is the unit of.
  const std::string_view text =
      "carbohydrate portion: 15\n"
      "glucose before meals: 4.4-7.2  # from the clinic\n"
      "Glucose Unit: mmol/l\n"
      "glucose after meals: under 10\n"
      "Lunch: 2 bread\n";
  const PlanRead read = read_plan(text);
  ASSERT_TRUE(read.errors.empty());
  const GlucoseSettings& glucose = read.plan.glucose;
  EXPECT_EQ(glucose.unit, GlucoseUnit::kMmolL);
  // Targets are held in tenths of the plan's unit: 4.4 is 44 and 10 is 100. The last field is true
  // for an "under" target, which has no lower end.
  EXPECT_EQ(glucose.before_meals, (GlucoseTarget{44, 72, false}));
  EXPECT_EQ(glucose.after_meals, (GlucoseTarget{std::nullopt, 100, true}));
  EXPECT_EQ(read.plan.meals.size(), 1u);
  // The unit is written ahead of the targets, wherever it stood in the text read.
  EXPECT_EQ(plan_text(read.plan),
            "carbohydrate portion: 15\n"
            "glucose unit: mmol/L\n"
            "glucose before meals: 4.4-7.2  # from the clinic\n"
            "glucose after meals: under 10\n"
            "Lunch: 2 bread\n");

  const PlanRead none = read_plan("Lunch: 2 bread\n");
  EXPECT_EQ(none.plan.glucose, GlucoseSettings{});
  EXPECT_EQ(plan_text(none.plan), "carbohydrate portion: 15\nLunch: 2 bread\n");

  // The refused unit line leaves mg/dL in force, so 80-130 on the next line is readable. The
  // second target before meals is refused and the first stays, in tenths: 800 to 1300. A plan
  // without meals is not an error.
  const PlanRead bad = read_plan(
      "glucose unit: mmol\n"
      "glucose before meals: 80-130\n"  // read in mg/dL, the unit when none is given
      "glucose after meals: 180\n"
      "glucose before meals: 90-130\n");
  EXPECT_EQ(bad.errors, (std::vector<PlanLineError>{
                            {1, "the glucose unit is mg/dL or mmol/L"},
                            {3, "a glucose target is a range or a limit in mg/dL, as 80-130 or under 180"},
                            {4, "the glucose before meals is set twice"},
                        }));
  EXPECT_EQ(bad.plan.glucose.before_meals, (GlucoseTarget{800, 1300, false}));
}

}  // namespace
}  // namespace forkwise
