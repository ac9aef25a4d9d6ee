#include "diary/plan_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diary/day_figures.h"
#include "diary/plan_report.h"

namespace forkwise {
namespace {

Date day(int d) {
  return Date{std::chrono::year{2027}, std::chrono::January, std::chrono::day{static_cast<unsigned>(d)}};
}

constexpr std::string_view kHistory =
    "# from the clinic\n"
    "carbohydrate portion: 12\n"
    "Breakfast: 2 bread, 1 fruit\n"
    "Lunch: 2 bread, 2 meat\n"
    "\n"
    "from 2027-01-10  # the January visit\n"
    "# one more fruit at breakfast\n"
    "Breakfast: 2 bread, 2 fruit\n"
    "Supper: 1 bread\n"
    "\n"
    "from 2027-01-20\n"
    "carbohydrate portion: 15\n"
    "Breakfast: 1 bread\n";

TEST(PlanHistory, EachDayIsMeasuredAgainstThePlanThatHeldOnIt) {
  const PlanHistoryRead read = read_plan_history(kHistory);
  ASSERT_TRUE(read.errors.empty()) << read.errors.front().line << ": " << read.errors.front().reason;
  ASSERT_EQ(read.history.plans.size(), 3u);
  struct Case {
    int day;
    std::vector<std::string> meals;
    float first_fruit;
    float portion;  // carried from the plan before unless written again
  };
  const std::vector<Case> cases = {
      {1, {"Breakfast", "Lunch"}, 1, 12},   {9, {"Breakfast", "Lunch"}, 1, 12},
      {10, {"Breakfast", "Supper"}, 2, 12}, {19, {"Breakfast", "Supper"}, 2, 12},
      {20, {"Breakfast"}, 0, 15},           {31, {"Breakfast"}, 0, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    const MealPlan& plan = plan_on(read.history, day(c.day));
    std::vector<std::string> names;
    for (const PlannedMeal& meal : plan.meals) names.push_back(meal.name);
    EXPECT_EQ(names, c.meals);
    EXPECT_EQ(plan.meals.front().allowance.fruit, c.first_fruit);
    EXPECT_EQ(plan.carb_portion, c.portion);
  }
  // Written again it reads the same: the dates, their comments, each plan's own lines.
  EXPECT_EQ(plan_history_text(read.history), kHistory);

  // A plain plan of one section is what it always was.
  const std::string plain = "carbohydrate portion: 15\nBreakfast: 2 bread\n";
  EXPECT_EQ(read_plan_history(plain).history.plans.size(), 1u);
  EXPECT_EQ(plan_history_text(read_plan_history(plain).history), plain);
  // Days before a plan that starts at a date have no plan.
  const PlanHistoryRead late = read_plan_history("from 2027-01-10\nBreakfast: 2 bread\n");
  ASSERT_TRUE(late.errors.empty());
  EXPECT_TRUE(plan_on(late.history, day(9)).meals.empty());
  EXPECT_EQ(plan_on(late.history, day(10)).meals.size(), 1u);
  EXPECT_EQ(plan_history_text(late.history), "from 2027-01-10\nBreakfast: 2 bread\n");
}

TEST(PlanHistory, RefusesADateItCannotUseAndNumbersTheLinesOfTheWholeFile) {
  const PlanHistoryRead read = read_plan_history(
      "Breakfast: 2 bread\n"
      "from 2027-01-10\n"
      "Lunch: 2 brd\n"
      "from 2027-01-05\n"
      "Lunch: 1 bread\n"
      "From 2027-02-30\n"
      "From: 1 fruit\n");
  const std::vector<PlanLineError> expected = {
      {3, "'brd' is not a list: bread, meat, fat, milk, vegetable or fruit"},
      {4,
       "the plan from 2027-01-05 is written after the one from 2027-01-10: write them in the order of their "
       "days"},
      {6, "'2027-02-30' is not a date written as 2027-01-10"},
  };
  EXPECT_EQ(read.errors, expected);
  ASSERT_EQ(read.history.plans.size(), 2u) << "the plans of dates it cannot use are left out";
  EXPECT_EQ(read.history.plans[1].from, day(10));
  EXPECT_TRUE(read.history.plans[1].plan.meals.empty());
  // A meal called From is a meal; one that reads as a date cannot be one.
  EXPECT_EQ(read_plan_history("From: 1 fruit\n").history.plans.front().plan.meals.size(), 1u);
  EXPECT_EQ(meal_name_refusal("from 2"), "the meal name 'from 2' reads as the day a plan starts");
  EXPECT_EQ(meal_name_refusal("from home"), "");
}

DiaryEntry eaten(int on, const char* meal) {
  DiaryEntry entry;
  entry.date = day(on);
  entry.meal = meal;
  entry.food.name = "bread";
  entry.food.quantity_text = "1";
  return entry;
}

GlucoseReading reading_on(int on, const char* meal) {
  GlucoseReading reading;
  reading.date = day(on);
  reading.meal = meal;
  return reading;
}

TEST(PlanHistory, AChangeHoldsFromItsDayAndKeepsThePlanOfTheDaysBefore) {
  const PlanHistory history = read_plan_history(kHistory).history;
  MealPlan changed;
  changed.meals = {{"Brunch", {1, 0, 0, 0, 0, 0}, {}, {}}};
  struct Case {
    const char* what;
    int from;
    std::vector<DiaryEntry> diary;
    std::vector<int> starts;  // the days the plans start (0: the beginning)
    int brunch_plan;          // the plan that holds the change
    std::vector<GlucoseReading> readings = {};
    std::vector<MealNote> notes = {};
  };
  const std::vector<Case> cases = {
      {"a new plan where days before it were kept", 15, {eaten(12, "Breakfast")}, {0, 10, 15, 20}, 2},
      {"in the place of the plan of its own day", 10, {eaten(5, "Lunch")}, {0, 10, 20}, 1},
      {"in the place of a plan no day was kept against", 15, {eaten(3, "Lunch")}, {0, 10, 20}, 1},
      {"a day kept on the day itself does not count", 15, {eaten(15, "Breakfast")}, {0, 10, 20}, 1},
      {"the first plan, when no day was kept", 4, {}, {0, 10, 20}, 0},
      {"after the last plan", 25, {eaten(21, "Breakfast")}, {0, 10, 20, 25}, 3},
      // A day of readings or notes alone was kept against its plan too:
      // its meals keep their names and its readings their targets.
      {"a day of a reading alone", 15, {}, {0, 10, 15, 20}, 2, {reading_on(12, "Lunch")}},
      {"a day of a note alone", 15, {}, {0, 10, 15, 20}, 2, {}, {MealNote{day(11), "", "", "a walk", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PlanHistory after =
        plan_changed_from(history, changed, day(c.from), DiaryRead{c.diary, c.readings, c.notes, {}});
    std::vector<int> starts;
    for (const DatedPlan& dated : after.plans)
      starts.push_back(dated.from ? static_cast<int>(static_cast<unsigned>(dated.from->day())) : 0);
    EXPECT_EQ(starts, c.starts);
    EXPECT_EQ(after.plans.at(static_cast<std::size_t>(c.brunch_plan)).plan.meals.front().name, "Brunch");
    EXPECT_EQ(plan_on(after, day(c.from)).meals.front().name, "Brunch");
    // The days before keep their plan.
    EXPECT_EQ(plan_on(after, day(9)).meals.front().name, c.from > 9 ? "Breakfast" : "Brunch");
    // It reads back as it was made.
    EXPECT_EQ(plan_history_text(read_plan_history(plan_history_text(after)).history),
              plan_history_text(after));
  }
}

TEST(PlanHistory, TheWeekReportPlansEachDayByItsOwnPlan) {
  const PlanHistory history =
      read_plan_history("Breakfast: 2 bread\nfrom 2027-01-10\nBreakfast: 1 bread\n").history;
  // A slice of bread each day, so that each day of the week has foods.
  std::string text;
  for (int d = 6; d <= 12; ++d) text += date_text(day(d)) + "\tBreakfast\tbread\t1 sl\t1\t1\t80\t3\t15\t1\n";
  const DiaryRead diary = read_diary(text);
  const std::vector<std::string> lines = week_report_lines(history, diary.entries, day(12));
  // Seven days from the 6th: four of 2 bread, three of 1.
  int days_found = 0;
  for (const std::string& line : lines) {
    for (int d = 6; d <= 12; ++d) {
      if (line.rfind(short_date_text(day(d)), 0) != 0) continue;
      ++days_found;
      EXPECT_EQ(line.substr(10, 9), d < 10 ? "    1.0/2" : "    1.0/1") << line;
    }
  }
  EXPECT_EQ(days_found, 7);
}

// A later plan that changes the glucose unit and not the targets keeps them
// in the new unit: 80-130 mg/dL is 4.4-7.2 mmol/L, never 80-130 mmol/L.
TEST(PlanHistory, TargetsHeldOnIntoAPlanOfAnotherUnitAreConverted) {
  const PlanHistoryRead read = read_plan_history(
      "glucose before meals: 80-130\n"
      "glucose after meals: under 180\n"
      "Breakfast: 2 bread\n"
      "\n"
      "from 2027-01-10\n"
      "glucose unit: mmol/L\n"
      "glucose after meals: under 8.5\n"
      "Breakfast: 2 bread\n");
  ASSERT_TRUE(read.errors.empty());
  const GlucoseSettings& before = plan_on(read.history, *parse_date("2027-01-09")).glucose;
  const GlucoseSettings& after = plan_on(read.history, *parse_date("2027-01-10")).glucose;
  EXPECT_EQ(before.unit, GlucoseUnit::kMgDl);
  EXPECT_EQ(before.before_meals, (GlucoseTarget{800, 1300, false}));
  EXPECT_EQ(after.unit, GlucoseUnit::kMmolL);
  EXPECT_EQ(after.before_meals, (GlucoseTarget{44, 72, false}));
  EXPECT_EQ(after.after_meals, (GlucoseTarget{std::nullopt, 85, true}));
  EXPECT_EQ(converted_target(GlucoseTarget{44, 72, false}, GlucoseUnit::kMmolL, GlucoseUnit::kMgDl),
            (GlucoseTarget{790, 1300, false}));  // 79.27, 129.72
}

// A later plan's target line that cannot be read is said, and the target
// held on from the plan before stays: the file has no way to write "none",
// so the plan written back would read with that target again.
TEST(PlanHistory, ATargetRefusedInALaterPlanKeepsTheOneHeldOnAndWritesBackSo) {
  const std::string first =
      "glucose before meals: 80-130\n"
      "glucose after meals: under 180\n"
      "sodium: under 2300 mg\n"
      "Breakfast: 2 bread\n"
      "\n"
      "from 2027-01-10\n";
  for (const char* refused :
       {"glucose after meals:", "glucose before meals: 130-80", "glucose after meals: x", "sodium: lots"}) {
    SCOPED_TRACE(refused);
    const PlanHistoryRead read = read_plan_history(first + refused + "\nBreakfast: 2 bread\n");
    ASSERT_EQ(read.errors.size(), 1u);
    EXPECT_EQ(read.errors.front().line, 7);
    const MealPlan& later = plan_on(read.history, day(10));
    EXPECT_EQ(later.glucose, plan_on(read.history, day(9)).glucose);
    EXPECT_EQ(later.nutrient_targets.targets, plan_on(read.history, day(9)).nutrient_targets.targets);
    const PlanHistoryRead again = read_plan_history(plan_history_text(read.history));
    EXPECT_TRUE(again.errors.empty());
    EXPECT_EQ(plan_on(again.history, day(10)).glucose, later.glucose);
  }
}

}  // namespace
}  // namespace forkwise
