// What each meal does to the glucose: over the last days, on how many days
// the meal has a reading before and one after it, the median rise from one
// to the other and its range, and the median carbohydrate eaten at it on
// those days; the same for a meal eaten the same way (the same foods and
// quantities) on three days or more. It describes the readings kept and
// advises nothing.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "diary/calendar_date.h"
#include "diary/food_diary.h"
#include "diary/plan_history.h"

namespace forkwise {

inline constexpr std::array<int, 4> kReviewSpans = {7, 14, 30, 90};
// Fewer pairs than this give no figure.
inline constexpr int kFewestPairs = 3;
inline constexpr int kFewestSameDays = 3;

struct ReviewRow {
  std::string meal;
  std::string foods;  // a meal eaten the same way: its foods; empty for the meal on every day
  int days = 0;       // days it was eaten that way (a same-way row)
  int pairs = 0;      // days with a reading before and after it, both with a figure
  // In tenths of the plan's unit, rounded as a meter shows a value; none
  // with fewer than kFewestPairs pairs.
  std::optional<long> median_rise;
  std::optional<long> lowest_rise;
  std::optional<long> highest_rise;
  std::optional<float> median_carbohydrate;  // grams
};

struct GlucoseReview {
  Date first;
  Date last;
  GlucoseUnit unit = GlucoseUnit::kMgDl;
  std::vector<ReviewRow> rows;  // each meal of the plan, followed by its ways eaten on 3 days or more
};

// The `days` days up to `last`, against the meals and unit of the plan of `last`.
GlucoseReview glucose_review(const PlanHistory& plans, const DiaryRead& diary, Date last, int days);

// The median of tenths, as a meter would show it in `unit` (the mean of the
// middle two for an even count, halves away from zero); none when empty.
std::optional<long> median_tenths(std::vector<long> values, GlucoseUnit unit);

// The review as the screen and the printed page show it: a header line,
// then each row on one line (a same-way row with its foods on the next),
// each at most 79 columns.
std::vector<std::string> review_lines(const GlucoseReview& review);

}  // namespace forkwise
