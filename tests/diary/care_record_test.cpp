#include "diary/care_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diary/exchange_lists.h"

namespace forkwise {
namespace {

constexpr std::string_view kPlan =
    "glucose before meals: 80-130\n"
    "glucose after meals: under 180\n"
    "Breakfast: 1 fruit\n"
    "Lunch: 1 fruit\n";

// Three days worked out by hand: apples only (15 g carbohydrate, 60 kcal,
// one fruit each), the middle day without foods; readings of every kind of
// mark, one typed in mmol/L.
constexpr std::string_view kDiary =
    "2026-12-18\tBreakfast\tapple\t1 sm\t2\t6\t60\t0\t15\t0\n"
    "2026-12-18\tLunch\tapple\t1 sm\t1\t6\t60\t0\t15\t0\n"
    "2026-12-18\tBreakfast\tglucose\t07:00\tbefore\t100\tmg/dL\n"
    "2026-12-18\tBreakfast\tglucose\t09:00\tafter\t190\tmg/dL\n"
    "2026-12-18\tLunch\tglucose\t12:00\tbefore\t6.0\tmmol/L\n"  // 108 mg/dL
    "2026-12-18\tLunch\tnote\t12:30\twalked 30 min\n"
    "2026-12-19\tBreakfast\tglucose\t07:10\tbefore\t65\tmg/dL\n"
    "2026-12-19\tBreakfast\tglucose\t06:00\tfasting\tLO\tmg/dL\n"
    "2026-12-19\t\tnote\t\till, ate little\n"
    "2026-12-20\tBreakfast\tapple\t1 sm\t1\t6\t60\t0\t15\t0\n"
    "2026-12-20\tBreakfast\tglucose\t07:05\tbefore\t120\tmg/dL\n"
    "2026-12-20\tBreakfast\tglucose\t09:30\tafter\tHI\tmg/dL\n"
    "2026-12-21\tBreakfast\tglucose\t07:00\tbefore\t300\tmg/dL\n";  // after the span

struct Fixture {
  PlanHistory plan = read_plan_history(kPlan).history;
  DiaryRead diary = read_diary(kDiary);
};

TEST(CareRecord, TheSummaryOfThreeDaysIsTheOneWorkedOutByHand) {
  const Fixture f;
  ASSERT_TRUE(f.diary.skipped.empty());
  const RecordSummary summary =
      record_summary(f.plan, f.diary, *parse_date("2026-12-18"), *parse_date("2026-12-20"));
  EXPECT_EQ(summary.days, 3);
  EXPECT_EQ(summary.days_with_foods, 2);
  // Averages over the two days with foods: 45 g and 15 g, 180 and 60 kcal.
  EXPECT_FLOAT_EQ(summary.eaten_a_day.fruit, 2.0f);
  EXPECT_FLOAT_EQ(summary.planned_a_day.fruit, 2.0f);
  EXPECT_FLOAT_EQ(summary.eaten_a_day.bread, 0.0f);
  ASSERT_EQ(summary.figures_a_day.size(), day_figure_columns().size());
  EXPECT_FLOAT_EQ(summary.figures_a_day[0], 30.0f);   // carbohydrate
  EXPECT_FLOAT_EQ(summary.figures_a_day[1], 2.0f);    // carb choices
  EXPECT_FLOAT_EQ(summary.figures_a_day[2], 120.0f);  // calories

  struct Expected {
    std::string label;
    int count;
    std::optional<long> average_tenths;
    int with_target;
    int within;
    int lows;
  };
  const std::vector<Expected> expected = {
      {"Breakfast before", 3, 950, 3, 2, 1},  // 100, 65 (LOW), 120
      {"Breakfast after", 2, 1900, 2, 0, 0},  // 190, HI: both above
      {"Lunch before", 1, 1080, 1, 1, 0},     // 6.0 mmol/L
      {"fasting", 1, std::nullopt, 1, 0, 1},  // LO
  };
  ASSERT_EQ(summary.readings.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].label);
    const ReadingStats& got = summary.readings[i];
    EXPECT_EQ(got.label, expected[i].label);
    EXPECT_EQ(got.count, expected[i].count);
    EXPECT_EQ(got.average_tenths, expected[i].average_tenths);
    EXPECT_EQ(got.with_target, expected[i].with_target);
    EXPECT_EQ(got.within, expected[i].within);
    EXPECT_EQ(got.lows, expected[i].lows);
  }
  // 100, 190, 108, 65, 120 average 116.6; HI and LO are counted, not averaged.
  EXPECT_EQ(summary.all.count, 7);
  EXPECT_EQ(summary.all.average_tenths, 1170);
  EXPECT_EQ(summary.all.within, 3);
  EXPECT_EQ(summary.all.lows, 2);
}

TEST(CareRecord, EachDayHasItsMealsFoodsReadingsAndNotesOnLinesThatFit) {
  const Fixture f;
  const std::vector<std::string> lines = care_record_lines(f.plan, f.diary, *parse_date("2026-12-20"), 3);
  const auto has = [&](std::string_view text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  };
  EXPECT_TRUE(has("Friday 18 December 2026 to Sunday 20 December 2026 (3 days)"));
  EXPECT_TRUE(has("  glucose before 07:00 100   after 09:00 190 ^"));
  EXPECT_TRUE(has("  glucose fasting 06:00 LO LOW   before 07:10 65 LOW"));
  EXPECT_TRUE(has("  note 12:30 walked 30 min"));
  EXPECT_TRUE(has("  note ill, ate little"));
  EXPECT_TRUE(has("     2 1 sm  apple"));
  EXPECT_TRUE(has("  30 g carbohydrate, 2.0 carb choices, 120 kcal"));
  EXPECT_TRUE(has("all readings                 7      117      43% (3 of 7)     2"));
  for (const std::string& line : lines) EXPECT_LE(line.size(), 79u) << line;
  // The day after the span is not in it.
  for (const std::string& line : lines) EXPECT_EQ(line.find("300"), std::string::npos) << line;

  // A reading at a meal the day does not show is in the record too.
  DiaryRead orphan = f.diary;
  orphan.readings.push_back({*parse_date("2026-12-20"), "Brunch", "10:00", ReadingKind::kBefore,
                             *read_glucose_value("99", GlucoseUnit::kMgDl), 0});
  const std::vector<std::string> with = care_record_lines(f.plan, orphan, *parse_date("2026-12-20"), 1);
  const auto brunch = std::find_if(with.begin(), with.end(),
                                   [](const std::string& line) { return line.rfind("Brunch   ", 0) == 0; });
  ASSERT_NE(brunch, with.end());
  EXPECT_EQ(*(brunch + 1), "  glucose before 10:00 99");

  // Days without foods have no average to give, as their readings do.
  const std::vector<std::string> ill = care_record_lines(f.plan, f.diary, *parse_date("2026-12-19"), 1);
  EXPECT_NE(std::find(ill.begin(), ill.end(), "  no foods entered in these days"), ill.end());
  for (const std::string& line : ill) EXPECT_NE(line.rfind("  plan ", 0), 0u) << line;

  // A month at most; a long note is wrapped, not cut.
  DiaryRead wordy = f.diary;
  wordy.notes.push_back(
      {*parse_date("2026-12-20"), "", "", std::string(30, 'a') + " " + std::string(60, 'b'), 0});
  const std::vector<std::string> month = care_record_lines(f.plan, wordy, *parse_date("2026-12-20"), 99);
  EXPECT_EQ(month[1], "Friday 20 November 2026 to Sunday 20 December 2026 (31 days)");
  EXPECT_NE(std::find(month.begin(), month.end(), "       " + std::string(60, 'b')), month.end());
}

}  // namespace
}  // namespace forkwise
