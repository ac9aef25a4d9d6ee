#include "diary/report_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diary/calendar_date.h"
#include "diary/food_diary.h"
#include "diary/meal_plan.h"
#include "diary/plan_report.h"

namespace forkwise {
namespace {

// A report of a title block, a column head and meals of `rows` lines each
// (a heading, then foods and the eaten, plan and left rows).
std::vector<std::string> report(const std::vector<int>& meals) {
  std::vector<std::string> lines = {"DAY SHEET  Sunday", "portion", "", "COLUMNS"};
  for (std::size_t meal = 0; meal < meals.size(); ++meal) {
    lines.emplace_back();
    lines.push_back("Meal" + std::to_string(meal + 1));
    for (int row = 1; row < meals[meal]; ++row) lines.push_back("  row " + std::to_string(row));
  }
  return lines;
}

TEST(ReportPages, AMealStaysWithItsHeadingAndAContinuedPageNamesItsDay) {
  struct Case {
    const char* what;
    std::vector<int> meals;
    std::vector<std::vector<std::string>> page_starts;  // each page's lines up to its first meal row
    std::vector<std::size_t> page_sizes;
  };
  // Pages of 12 lines: the continued head is the title, an empty line, the columns and an empty line.
  const std::vector<Case> cases = {
      {"all on one page", {3, 3}, {{"DAY SHEET  Sunday", "portion", "", "COLUMNS", "", "Meal1"}}, {12}},
      {"a meal that does not fit starts the next page",
       {3, 5},
       {{"DAY SHEET  Sunday", "portion", "", "COLUMNS", "", "Meal1"},
        {"DAY SHEET  Sunday  (continued)", "", "COLUMNS", "", "Meal2"}},
       {8, 9}},
      {"a meal longer than a page goes on with its heading",
       {14},
       {{"DAY SHEET  Sunday", "portion", "", "COLUMNS", "", "Meal1"},
        {"DAY SHEET  Sunday  (continued)", "", "COLUMNS", "", "Meal1  (continued)"}},
       {12, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ReportPages pages = report_pages(report(c.meals), 1, 12);
    ASSERT_EQ(pages.size(), c.page_starts.size());
    for (std::size_t page = 0; page < pages.size(); ++page) {
      const std::vector<std::string>& start = c.page_starts[page];
      ASSERT_GE(pages[page].size(), start.size());
      EXPECT_EQ(std::vector<std::string>(pages[page].begin(), pages[page].begin() + start.size()), start);
      EXPECT_EQ(pages[page].size(), c.page_sizes[page]);
    }
  }
  // Nothing is lost or doubled but the heads of the continued pages.
  const ReportPages long_meal = report_pages(report({14}), 1, 12);
  EXPECT_EQ(long_meal[0].back(), "  row 6");
  EXPECT_EQ(long_meal[1][5], "  row 7");
  EXPECT_EQ(long_meal[1].back(), "  row 13");
}

TEST(ReportPages, TheDaySheetOfABigDayFillsPagesItsPrinterHolds) {
  MealPlan plan = read_plan("Breakfast: 2 bread\nLunch: 2 bread\nDinner: 2 bread\n").plan;
  std::vector<DiaryEntry> diary;
  const Date date = *parse_date("2026-12-20");
  for (const char* meal : {"Breakfast", "Lunch", "Dinner"}) {
    for (int food = 0; food < 20; ++food) {
      DiaryEntry entry;
      entry.date = date;
      entry.meal = meal;
      entry.food.name = "bread";
      entry.food.unit = "1 sl";
      entry.food.quantity_text = "1";
      diary.push_back(entry);
    }
  }
  const ReportPages pages = report_pages(day_sheet_lines(plan, diary, date), 1);
  // Two meals of 24 rows fill the first page; the third moves whole to the next.
  ASSERT_EQ(pages.size(), 2u);
  for (const std::vector<std::string>& page : pages) {
    EXPECT_LE(page.size(), kReportPageLines);
    EXPECT_TRUE(page.front().rfind("FORKPLAN DAY SHEET   Sunday 20 December 2026", 0) == 0) << page.front();
  }
  EXPECT_EQ(pages[1].front(), "FORKPLAN DAY SHEET   Sunday 20 December 2026  (continued)");
  EXPECT_EQ(pages[1][4].substr(0, 6), "Dinner");
  EXPECT_EQ(pages[0].back().substr(0, 6), "  left");
}

}  // namespace
}  // namespace forkwise
