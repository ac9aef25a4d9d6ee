/*
 * Short tables of days are turned into diary text, read by read_diary, and handed with a plan
 * history to glucose_review, which sums up the rise from the before to the after reading for each
 * meal of the plan. The expected rows hold rises in tenths of mg/dL, while the printed lines of
 * review_lines show them whole. At least three pairs are needed before a median or range is given.
 */
#include "diary/glucose_review.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace forkwise {
namespace {

// A day of breakfast: a before and an after reading (mg/dL, "" for none)
// and the slices of bread eaten (15 g carbohydrate each).
struct Day {
  std::string before;
  std::string after;
  int slices = 2;
};

// The first day in the list is the last date, and each next one lies a day earlier, so the text
// runs backwards in time. An empty reading or 0 slices leaves its line out altogether.
DiaryRead diary_of(const std::vector<Day>& days, Date last) {
  std::string text;
  for (std::size_t i = 0; i < days.size(); ++i) {
    // The index is cast before it is negated, since negating the unsigned value would wrap.
    const std::string date = date_text(add_days(last, -static_cast<int>(i)));
    const Day& day = days[i];
    if (day.slices > 0)
      text += date + "\tBreakfast\tbread\t1 sl\t" + std::to_string(day.slices) + "\t1\t70\t2\t15\t1\n";
    if (!day.before.empty())
      text += date + "\tBreakfast\tglucose\t07:00\tbefore\t" + day.before + "\tmg/dL\n";
    if (!day.after.empty()) text += date + "\tBreakfast\tglucose\t09:00\tafter\t" + day.after + "\tmg/dL\n";
  }
  return read_diary(text);
}

TEST(GlucoseReview, MediansAndRangesOfTheRiseFromSmallFixtures) {
  const Date last = *parse_date("2026-12-20");
  const PlanHistory plans = read_plan_history("Breakfast: 2 bread\nLunch: 2 bread\n").history;
  struct Case {
    std::string what;
    std::vector<Day> days;
    int pairs;
    std::optional<long> median;  // tenths of mg/dL
    std::optional<long> lowest;
    std::optional<long> highest;
    std::optional<float> carbohydrate;
  };
  // In the odd case the rises are 50, 20 and 90, so the median is 50, written 500. The slices 2, 2
  // and 3 give 30, 30 and 45 g, with a median of 30.
  const std::vector<Case> cases = {
      {"odd", {{"100", "150"}, {"110", "130"}, {"90", "180", 3}}, 3, 500, 200, 900, 30},
      {"even: the mean of the middle two",
       {{"100", "150"}, {"110", "130"}, {"90", "180", 3}, {"120", "155", 4}},
       4,
       430,  // (35 + 50) / 2 = 42.5, shown 43 as a meter rounds
       200,
       900,
       37.5f},
      {"a fall counts as a rise below 0",
       {{"150", "120"}, {"140", "130"}, {"100", "101"}},
       3,
       -100,
       -300,
       10,
       30},
      {"two pairs are too few", {{"100", "150"}, {"110", "130"}, {"90", ""}, {"", "180"}}, 2, {}, {}, {}, {}},
      {"HI and LO give no pair",
       {{"100", "HI"}, {"LO", "130"}, {"90", "100"}, {"95", "120"}},
       2,
       {},
       {},
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const GlucoseReview review = glucose_review(plans, diary_of(c.days, last), last, 14);
    // A meal eaten the same way on three days gets a further row between Breakfast and Lunch, so
    // the count varies by case and Lunch is looked up as the last row. It has no readings and is
    // listed all the same.
    ASSERT_GE(review.rows.size(), 2u);
    const ReviewRow& breakfast = review.rows[0];
    EXPECT_EQ(breakfast.meal, "Breakfast");
    EXPECT_EQ(breakfast.pairs, c.pairs);
    EXPECT_EQ(breakfast.median_rise, c.median);
    EXPECT_EQ(breakfast.lowest_rise, c.lowest);
    EXPECT_EQ(breakfast.highest_rise, c.highest);
    EXPECT_EQ(breakfast.median_carbohydrate, c.carbohydrate);
    EXPECT_EQ(review.rows.back().meal, "Lunch");
    EXPECT_EQ(review.rows.back().pairs, 0);
  }
}

TEST(GlucoseReview, AMedianIsRoundedAsAMeterShowsAValue) {
  EXPECT_EQ(median_tenths({}, GlucoseUnit::kMgDl), std::nullopt);
  EXPECT_EQ(median_tenths({20, 30}, GlucoseUnit::kMmolL), 25);
  EXPECT_EQ(median_tenths({20, 31}, GlucoseUnit::kMmolL), 26);  // 2.55 goes up
  // The mean is -25.5 and goes to -26: halves are rounded away from zero.
  EXPECT_EQ(median_tenths({-20, -31}, GlucoseUnit::kMmolL), -26);
  EXPECT_EQ(median_tenths({350, 500}, GlucoseUnit::kMgDl), 430);  // 42.5 goes up
  EXPECT_EQ(median_tenths({500, 200, 900}, GlucoseUnit::kMgDl), 500);
}

TEST(GlucoseReview, AMealEatenTheSameWayOnThreeDaysHasItsOwnRow) {
  const Date last = *parse_date("2026-12-20");
  const PlanHistory plans = read_plan_history("Breakfast: 2 bread\n").history;
  // Two slices on four days, three slices once; the span leaves out the sixth day.
  const DiaryRead diary = diary_of(
      {{"100", "150"}, {"110", "130"}, {"90", "180", 3}, {"120", "155"}, {"", "", 2}, {"100", "300"}}, last);
  // The span of 5 days leaves out the rise of 200. Breakfast then has the rises 50, 20, 90 and 35.
  // The day without readings counts among the four days of two slices but gives no pair, so that
  // row has three.
  const GlucoseReview review = glucose_review(plans, diary, last, 5);
  ASSERT_EQ(review.rows.size(), 2u);
  EXPECT_EQ(review.rows[0].pairs, 4);
  const ReviewRow& usual = review.rows[1];
  EXPECT_EQ(usual.foods, "2 1 sl bread");
  EXPECT_EQ(usual.days, 4);
  EXPECT_EQ(usual.pairs, 3);
  EXPECT_EQ(usual.median_rise, 350);  // 50, 20, 35
  EXPECT_EQ(usual.median_carbohydrate, 30);
  const std::vector<std::string> lines = review_lines(review);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "Breakfast                            4      +43        +20 to +90      30");
  EXPECT_EQ(lines[2], "  the same way on 4 days             3      +35        +20 to +50      30");
  EXPECT_EQ(lines[3], "    2 1 sl bread");
  EXPECT_EQ(review_lines(glucose_review(plans, diary, last, 2))[1],
            "Breakfast                            2   too few readings");
}

}  // namespace
}  // namespace forkwise
