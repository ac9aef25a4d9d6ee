// Every figure of the day screen, the day sheet and the week report inside
// its column, at the largest values a diary line may hold: a quantity of
// 9999 (or -999) of a food of 9999 calories, 99 g of protein, 999 g of
// carbohydrate and 99 g of fat.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "diary/care_record.h"
#include "diary/day_figures.h"
#include "diary/plan_history.h"
#include "diary/plan_report.h"
#include "plan/day_screen.h"
#include "support/dialogue.h"
#include "support/scripted.h"
#include "text/columns.h"

namespace forkwise {
namespace {

constexpr std::string_view kPlan = "Breakfast: 2 bread, 1 milk, 1 fruit\nLunch: 99 meat, 99 fat\n";

struct Extreme {
  const char* what;
  std::string lines;  // of FORKDIARY, on 2026-12-20
};

std::string food(std::string_view meal, std::string_view quantity, std::string_view group,
                 std::string_view values = "9999\t99\t999\t99") {
  return "2026-12-20\t" + std::string(meal) + "\tbig food\t1 cup\t" + std::string(quantity) + "\t" +
         std::string(group) + "\t" + std::string(values) + "\n";
}

std::vector<Extreme> extremes() {
  std::string every_group;
  for (const char* group : {"1", "2", "3", "4", "5", "6"}) every_group += food("Breakfast", "9999", group);
  std::string taken_back;
  for (const char* group : {"1", "2", "3", "4", "5", "6"}) taken_back += food("Lunch", "-999", group);
  return {
      {"9999 slices of bread", food("Breakfast", "9999", "1", "70\t2\t15\t1")},
      {"a meal of 10,000 kcal", food("Breakfast", "10", "1", "1000\t2\t15\t1")},
      {"the largest food of every group in one meal", every_group},
      {"the largest food taken back out", taken_back},
      {"both in the same day", every_group + taken_back},
  };
}

// A figure's first cell is a blank, so no figure runs into the one before,
// and column 80, where the screen would wrap, is never written.
void expect_columns_parted(const Screen& screen, int row) {
  SCOPED_TRACE("row " + std::to_string(row) + ": " + screen_row(screen, row));
  for (const int column : {13, 21, 29, 37, 45, 53, 62, 69, 75, 80})
    EXPECT_EQ(screen.screen_char(row, column), ' ') << "column " << column;
}

TEST(FigureColumns, TheDayScreenKeepsEveryFigureInItsColumn) {
  const PlanRead plan = read_plan(kPlan);
  ASSERT_TRUE(plan.errors.empty());
  for (const Extreme& e : extremes()) {
    SCOPED_TRACE(e.what);
    const DiaryRead diary = read_diary(e.lines);
    ASSERT_TRUE(diary.skipped.empty()) << diary.skipped.front().text;
    const DayFigures figures = day_figures(plan.plan, diary.entries, *parse_date("2026-12-20"));
    ScriptedConsole s;
    draw_day_screen(s.console, DayView{figures, 15, false, 0, {}, false});
    for (int meal = 0; meal < static_cast<int>(figures.meals.size()); ++meal) {
      expect_columns_parted(s.console.screen(), kFirstMealRow + kMealRows * meal);
      expect_columns_parted(s.console.screen(), kFirstMealRow + kMealRows * meal + 1);
    }
    expect_columns_parted(s.console.screen(), 20);
    expect_columns_parted(s.console.screen(), 21);
    const std::string text = screen_text(s.console.screen());
    EXPECT_EQ(text.find('%'), std::string::npos) << text;
  }
}

TEST(FigureColumns, TooLargeAFigureIsStarsNeverAnotherNumber) {
  const PlanRead plan = read_plan(kPlan);
  const DiaryRead diary = read_diary(extremes().front().lines);
  const DayFigures figures = day_figures(plan.plan, diary.entries, *parse_date("2026-12-20"));
  ScriptedConsole s;
  draw_day_screen(s.console, DayView{figures, 15, false, 0, {}, false});
  // 149985 g of carbohydrate, 9999.0 carb choices, 699930 kcal.
  EXPECT_EQ(testing::text_at(s.console.screen(), kFirstMealRow, 62, 18), " *****  ***** ****");
  const std::vector<std::string> sheet = day_sheet_lines(plan.plan, diary.entries, *parse_date("2026-12-20"));
  EXPECT_NE(std::find(sheet.begin(), sheet.end(), "THE DAY  (1 food, ***** carb choices)"), sheet.end());
  EXPECT_EQ(figure_column("9999", 5), " 9999");
  EXPECT_EQ(figure_column("10000", 5), " ****");
  EXPECT_EQ(figure_column("%1000.0", 8), " *******");
  EXPECT_EQ(figure_column("+999.9", 6), " *****");
}

TEST(FigureColumns, TheDaySheetAndTheWeekReportKeepEveryFigureInItsColumn) {
  const PlanRead plan = read_plan(kPlan);
  for (const Extreme& e : extremes()) {
    SCOPED_TRACE(e.what);
    const DiaryRead diary = read_diary(e.lines);
    const Date date = *parse_date("2026-12-20");
    std::vector<std::string> lines = day_sheet_lines(plan.plan, diary.entries, date);
    const std::vector<std::string> week =
        week_report_lines(read_plan_history(kPlan).history, diary.entries, date);
    lines.insert(lines.end(), week.begin(), week.end());
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), 79u) << line;
      EXPECT_EQ(line.find('%'), std::string::npos) << line;
    }
    // Each figure column of the day sheet (after the 29 of quantity, unit
    // and name) and of the week report (after the 10 of the date) starts
    // with a blank.
    for (const std::string& line : lines) {
      if (line.starts_with("  ") && line.size() > 29) {
        for (std::size_t column = 29; column < line.size(); column += column < 34 ? 5 : column < 41 ? 7 : 6)
          EXPECT_EQ(line[column], ' ') << column << ": " << line;
      }
      if (line.size() > 10 && line[4] == '-' && line.substr(0, 2) == "20") {
        for (std::size_t column = 10; column < line.size(); column += column < 64 ? 9 : column < 70 ? 6 : 7)
          EXPECT_EQ(line[column], ' ') << column << ": " << line;
      }
    }
  }
}

TEST(FigureColumns, TheRecordForTheCareTeamKeepsEveryFigureInItsColumn) {
  const PlanHistory plans = read_plan_history(kPlan).history;
  for (const Extreme& e : extremes()) {
    SCOPED_TRACE(e.what);
    const DiaryRead diary = read_diary(e.lines);
    for (const std::string& line : care_record_lines(plans, diary, *parse_date("2026-12-20"), 7)) {
      EXPECT_LE(line.size(), 79u) << line;
      EXPECT_EQ(line.find('%'), std::string::npos) << line;
    }
  }
}

}  // namespace
}  // namespace forkwise
