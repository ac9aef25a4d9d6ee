#include "diary/day_figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>

#include "diary/exchange_lists.h"
#include "diary/plan_report.h"
#include "text/number_format.h"

namespace forkwise {
namespace {

// Two meals of 0.55 tsp of butter each: 0.44 fat exchanges and 18.7
// calories a meal, shown as 0.4 and 19. The day shows what its meals show,
// added: 0.8 and 38, never the 0.9 and 37 of the unrounded sums.
TEST(DayFigures, TheDayIsTheSumOfWhatItsMealsShow) {
  const PlanRead plan = read_plan("Breakfast: 1 fat\nLunch: 1 fat\n");
  ASSERT_TRUE(plan.errors.empty());
  const DiaryRead diary = read_diary(
      "2026-12-20\tBreakfast\tbutter\t1 tsp\t.55\t3\t34\t0\t0\t4\n"
      "2026-12-20\tLunch\tbutter\t1 tsp\t.55\t3\t34\t0\t0\t4\n");
  ASSERT_TRUE(diary.skipped.empty());
  const DayFigures figures = day_figures(plan.plan, diary.entries, *parse_date("2026-12-20"));
  ASSERT_EQ(figures.meals.size(), 2u);
  for (const MealFigures& meal : figures.meals) {
    EXPECT_EQ(exchange_text(meal.eaten.fat), "0.4");
    EXPECT_EQ(left_text(meal.left.fat), "0.6");
    EXPECT_EQ(format_using("#####", meal.nutrients.calories), "   19");
  }
  const MealFigures& day = figures.day;
  EXPECT_EQ(exchange_text(day.eaten.fat), "0.8");
  EXPECT_EQ(left_text(day.left.fat), "1.2") << "left is the plan minus the eaten shown";
  EXPECT_EQ(format_using("#####", day.nutrients.calories), "   38");
}

// A diary's meal is the plan's meal whatever its capitals, and carb choices
// are grams over the plan's own portion.
TEST(DayFigures, AMealOfTheDiaryIsThePlansWhateverItsCapitalsAndCountsByThePlansPortion) {
  const PlanRead plan = read_plan("carbohydrate portion: 10\nLunch: 2 bread\n");
  ASSERT_TRUE(plan.errors.empty());
  const DiaryRead diary = read_diary("2026-12-20\tlunch\tbread\t1 sl\t1\t1\t70\t2\t15\t1\n");
  const DayFigures figures = day_figures(plan.plan, diary.entries, *parse_date("2026-12-20"));
  ASSERT_EQ(figures.meals.size(), 1u) << "a second row for lunch";
  EXPECT_EQ(figures.meals[0].name, "Lunch");
  EXPECT_EQ(figures.meals[0].food_count, 1);
  EXPECT_EQ(exchange_text(figures.meals[0].carb_choices), "1.5");
}

// A day's eaten/planned in a column of 7 characters and a blank: a figure
// that would run into the column before shows the eaten exchanges whole,
// and never loses a digit of either.
TEST(DayFigures, EatenOfPlannedFitsItsColumnWithAllItsDigits) {
  struct Case {
    float eaten;
    float planned;
    std::string_view text;
  };
  for (const Case& c : {
           Case{1.5f, 2, "1.5/2"},
           Case{10.2f, 11, "10.2/11"},
           Case{10.2f, 10.5f, "10/10.5"},
           Case{9.4f, 10.5f, "9/10.5"},
           Case{0, 12.5f, "0/12.5"},
           Case{100.4f, 112.5f, "100/112.5"},
       }) {
    EXPECT_EQ(eaten_of_planned(c.eaten, c.planned, 7), c.text) << c.eaten << "/" << c.planned;
  }
  EXPECT_EQ(eaten_of_planned(10.2f, 10.5f), "10.2/10.5") << "with room, the tenths stay";
}

// The day sheet's food rows, summed column by column as a reader adds them
// up, are the meal's sum, and the eaten row is that sum with a list below 0
// as 0: lean meat's row takes fat away, a bread's takes meat away.
TEST(DayFigures, TheDaySheetsFoodRowsAddUpToTheirMeal) {
  const PlanRead plan = read_plan("Dinner: 3 meat, 1 bread\nLunch: 2 bread\n");
  ASSERT_TRUE(plan.errors.empty());
  const DiaryRead diary = read_diary(
      "2026-12-20\tDinner\tchicken breast\t1 oz\t3\t2\t47\t9\t0\t1\n"
      "2026-12-20\tDinner\tbread\t1 sl\t1\t1\t80\t3\t15\t1\n"
      "2026-12-20\tLunch\tcrackers\t5 ea\t.7\t1\t63\t1\t10\t2\n"
      "2026-12-20\tLunch\tapple\t1 sm\t.5\t6\t60\t0\t15\t0\n"
      "2026-12-20\tDinner\tmargarine\t1 tsp\t.3\t3\t34\t0\t0\t4\n");
  ASSERT_TRUE(diary.skipped.empty());
  constexpr std::size_t kFigures = 29;  // where a row's calories start
  constexpr int kColumns = 8;           // calories, carbohydrate and six lists
  const auto columns = [&](const std::string& line) {
    std::istringstream figures(line.substr(kFigures));
    std::array<double, kColumns> values{};
    for (double& value : values) figures >> value;
    return values;
  };
  std::array<double, kColumns> sum{};
  int meals = 0;
  for (const std::string& line : day_sheet_lines(plan.plan, diary.entries, *parse_date("2026-12-20"))) {
    if (line.rfind("   ", 0) == 0) {  // a food's row
      const auto row = columns(line);
      for (int i = 0; i < kColumns; ++i) sum[i] += row[i];
    } else if (line.rfind("  the foods' sum", 0) == 0) {
      const auto row = columns(line);
      for (int i = 0; i < kColumns; ++i) EXPECT_NEAR(row[i], sum[i], 1e-9) << line;
    } else if (line.rfind("  eaten", 0) == 0 && meals < 2) {
      const auto row = columns(line);
      for (int i = 0; i < kColumns; ++i) EXPECT_NEAR(row[i], std::max(sum[i], 0.0), 1e-9) << line;
      sum = {};
      ++meals;
    }
  }
  EXPECT_EQ(meals, 2);
}

// A week of days mostly without foods (future days, days not kept) is no
// week of eating nothing: each list's average is over the days with foods,
// the others are shown as having none and counted.
TEST(WeekReport, AveragesTheDaysWithFoodsAndSaysWhichHaveNone) {
  const PlanHistory plans = read_plan_history("Lunch: 2 bread, 1 fruit\n").history;
  const DiaryRead diary = read_diary(
      "2026-12-15\tLunch\tbread\t1 sl\t3\t1\t80\t3\t15\t1\n"
      "2026-12-17\tLunch\tbread\t1 sl\t1\t1\t80\t3\t15\t1\n"
      "2026-12-17\tLunch\tapple\t1 sm\t2\t6\t60\t0\t15\t0\n");
  ASSERT_TRUE(diary.skipped.empty());
  const std::vector<std::string> week = week_report_lines(plans, diary.entries, *parse_date("2026-12-21"));
  const auto row = [&](std::string_view start) {
    const auto found = std::find_if(week.begin(), week.end(),
                                    [&](const std::string& line) { return line.rfind(start, 0) == 0; });
    return found == week.end() ? std::string() : *found;
  };
  EXPECT_EQ(row("Wed 16 Dec"), "Wed 16 Dec    no foods entered");
  EXPECT_EQ(std::count_if(week.begin(), week.end(),
                          [](const std::string& line) { return line.ends_with("no foods entered"); }),
            5);
  EXPECT_EQ(row("AVERAGE").substr(0, 28), "AVERAGE       2.0/2    0.0/0");
  EXPECT_EQ(row("AVERAGE").substr(46, 18), "    0.0/0    1.0/1");
  EXPECT_EQ(row("LEFT").substr(0, 19), "LEFT            0.0") << "not the 12.0 of five empty days";
  EXPECT_EQ(row("A day's average"), "A day's average over the 2 days with foods entered; 5 days have none.");

  const std::vector<std::string> empty = week_report_lines(plans, diary.entries, *parse_date("2027-01-10"));
  EXPECT_EQ(empty.back(), "No day of these 7 has foods entered.");
}

}  // namespace
}  // namespace forkwise
