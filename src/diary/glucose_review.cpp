/*
 * Works out how far glucose rises over each meal of a plan across a span of days, and lays the
 * result out as lines of text. For each meal it gathers one record a day, the rise and the
 * carbohydrate, then sums these up over the whole span and again for each set of foods eaten on
 * enough days. The line builder prints the rows in the order they were added. Figures stay in
 * tenths of the plan's unit until they are written.
 */
#include "diary/glucose_review.h"

#include <algorithm>
#include <map>

#include "diary/day_figures.h"
#include "text/columns.h"

namespace forkwise {

namespace {

constexpr std::size_t kLineWidth = 79;

// Taking the value doubled keeps the mean of two middle values in integers: -35 with a divisor of
// 1 is -17.5 and gives -18.
long rounded_half_away(long twice_value, long divisor) {
  // twice_value / (2 * divisor), halves away from zero.
  const long d = 2 * divisor;
  return twice_value >= 0 ? (twice_value + divisor) / d : -((-twice_value + divisor) / d);
}

// The first reading before the meal and the last after it, when both have figures.
std::optional<long> rise_of(const std::vector<const GlucoseReading*>& readings, GlucoseUnit unit) {
  const GlucoseReading* before = nullptr;
  const GlucoseReading* after = nullptr;
  for (const GlucoseReading* reading : readings) {
    // Readings come in order of time, so the earliest before and the latest after are kept. If
    // either is HI or LO the day has no rise, even when another reading has a figure.
    if (reading->kind == ReadingKind::kBefore && !before) before = reading;
    if (reading->kind == ReadingKind::kAfter) after = reading;
  }
  if (!before || !after) return std::nullopt;
  const std::optional<long> from = shown_tenths(before->value, unit);
  const std::optional<long> to = shown_tenths(after->value, unit);
  if (!from || !to) return std::nullopt;
  return *to - *from;
}

// A meal's foods and quantities, the same whatever their order.
std::string foods_key(const std::vector<const DiaryEntry*>& entries) {
  // Quantities are compared as typed, so "1" and "1.0" count as different ways of eating.
  std::vector<std::string> foods;
  for (const DiaryEntry* entry : entries)
    foods.push_back(entry->food.quantity_text + " " + without_blanks(entry->food.unit) + " " +
                    without_blanks(entry->food.name));
  std::sort(foods.begin(), foods.end());
  std::string key;
  for (const std::string& food : foods) key += (key.empty() ? "" : ", ") + food;
  return key;
}

struct DayOfMeal {
  std::optional<long> rise;
  float carbohydrate = 0;
};

ReviewRow row_of(std::string meal, std::string foods, const std::vector<DayOfMeal>& days, GlucoseUnit unit) {
  ReviewRow row{std::move(meal), std::move(foods), static_cast<int>(days.size()), 0, {}, {}, {}, {}};
  std::vector<long> rises;
  std::vector<float> carbohydrate;
  for (const DayOfMeal& day : days) {
    // A day without a rise gives no carbohydrate either, so both medians describe the same days.
    if (!day.rise) continue;
    rises.push_back(*day.rise);
    carbohydrate.push_back(day.carbohydrate);
  }
  row.pairs = static_cast<int>(rises.size());
  // The lines below need at least one rise, which this return ensures. The four figures are set
  // together or not at all, and figures_text relies on that when it tests only the median.
  if (row.pairs < kFewestPairs) return row;
  row.median_rise = median_tenths(rises, unit);
  row.lowest_rise = *std::min_element(rises.begin(), rises.end());
  row.highest_rise = *std::max_element(rises.begin(), rises.end());
  std::sort(carbohydrate.begin(), carbohydrate.end());
  const std::size_t middle = carbohydrate.size() / 2;
  row.median_carbohydrate = carbohydrate.size() % 2 != 0
                                ? carbohydrate[middle]
                                : (carbohydrate[middle - 1] + carbohydrate[middle]) / 2;
  return row;
}

std::string rise_text(long tenths, GlucoseUnit unit) {
  // tenths_text needs a magnitude, so the sign is put in front afterwards; a rise of zero gets
  // none.
  const std::string text = tenths_text(tenths < 0 ? -tenths : tenths, unit);
  return (tenths > 0 ? "+" : tenths < 0 ? "-" : "") + text;
}

std::string figures_text(const ReviewRow& row, GlucoseUnit unit) {
  // The widths 6, 9, 18 and 8 match the header in review_lines and have to change with it.
  std::string text = right_aligned(std::to_string(row.pairs), 6);
  if (!row.median_rise) return text + "   too few readings";
  return text + right_aligned(rise_text(*row.median_rise, unit), 9) +
         right_aligned(rise_text(*row.lowest_rise, unit) + " to " + rise_text(*row.highest_rise, unit), 18) +
         right_aligned(whole_number_text(*row.median_carbohydrate), 8);
}

}  // namespace

std::optional<long> median_tenths(std::vector<long> values, GlucoseUnit unit) {
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  // In mmol/L, 15 and 20 make 35 here and a median of 18. In mg/dL, 10 and 20 make 30, and the
  // step of 10 gives 20, a whole 2 mg/dL.
  const long twice = values.size() % 2 != 0 ? 2 * values[middle] : values[middle - 1] + values[middle];
  // A median of mg/dL is shown whole, as a meter shows a value.
  const long step = unit == GlucoseUnit::kMgDl ? 10 : 1;
  return rounded_half_away(twice, step) * step;
}

GlucoseReview glucose_review(const PlanHistory& plans, const DiaryRead& diary, Date last, int days) {
  const MealPlan& plan = plan_on(plans, last);
  // Both ends count, so 7 days up to the 20th start on the 14th; a span below 1 is taken as 1.
  GlucoseReview review{add_days(last, 1 - std::max(days, 1)), last, plan.glucose.unit, {}};
  for (const PlannedMeal& meal : plan.meals) {
    std::vector<DayOfMeal> every_day;
    std::map<std::string, std::vector<DayOfMeal>> same_way;
    for (Date date = review.first; date <= last; date = add_days(date, 1)) {
      const std::vector<const DiaryEntry*> entries = meal_entries(diary.entries, date, meal.name);
      std::vector<const WorkEntry*> foods;
      for (const DiaryEntry* entry : entries) foods.push_back(&entry->food);
      const DayOfMeal day{rise_of(meal_readings(diary.readings, date, meal.name), review.unit),
                          evaluate_foods(foods).nutrients.carbohydrate};
      every_day.push_back(day);
      // A day without foods would have an empty key, and review_lines takes a row with empty foods
      // for the meal's main row.
      if (!entries.empty()) same_way[foods_key(entries)].push_back(day);
    }
    review.rows.push_back(row_of(meal.name, {}, every_day, review.unit));
    // row_of has put the length of the span here, but the count has a meaning only for a same-way
    // row.
    review.rows.back().days = 0;
    for (const auto& [foods, eaten] : same_way) {
      if (static_cast<int>(eaten.size()) >= kFewestSameDays)
        review.rows.push_back(row_of(meal.name, foods, eaten, review.unit));
    }
  }
  return review;
}

std::vector<std::string> review_lines(const GlucoseReview& review) {
  std::vector<std::string> lines;
  lines.push_back(left_aligned("MEAL", 32) + right_aligned("PAIRS", 6) + right_aligned("MEDIAN", 9) +
                  right_aligned("RANGE OF THE RISE", 18) + right_aligned("CARB g", 8));
  for (const ReviewRow& row : review.rows) {
    if (row.foods.empty()) {
      lines.push_back(left_aligned(row.meal, 32) + figures_text(row, review.unit));
      continue;
    }
    lines.push_back(left_aligned("  the same way on " + std::to_string(row.days) + " days", 32) +
                    figures_text(row, review.unit));
    std::string foods = "    " + row.foods;
    // Keeps 76 characters and adds three dots, which makes exactly 79.
    if (foods.size() > kLineWidth) foods = foods.substr(0, kLineWidth - 3) + "...";
    lines.push_back(foods);
  }
  return lines;
}

}  // namespace forkwise
