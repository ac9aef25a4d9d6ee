// The record a person hands to their dietitian or diabetes educator: for
// each day of a span its meals with every food, the exchanges eaten against
// the plan, carbohydrate and calories, the glucose before and after with
// their times, and the notes; then the span's averages and its readings.
// It records and sums; it says nothing of what to do.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "diary/calendar_date.h"
#include "diary/day_figures.h"
#include "diary/food_diary.h"
#include "diary/meal_plan.h"
#include "diary/plan_history.h"

namespace forkwise {

inline constexpr int kDefaultRecordDays = 3;
inline constexpr int kMaxRecordDays = 31;

// A figure of each day that the record shows for each meal and day and
// averages over the span: one row of this table each, so another figure is
// one more row.
struct DayFigureColumn {
  std::string_view title;    // over the meals' column
  std::string_view average;  // in the summary's sentence: "g carbohydrate"
  std::size_t width;
  float (*of)(const MealFigures&);
  std::string (*text)(float);
};
std::span<const DayFigureColumn> day_figure_columns();

// The readings of one kind of one meal (or of one kind at every meal, for
// those not before or after a meal) over the span.
struct ReadingStats {
  std::string label;  // "Breakfast before", "fasting"
  int count = 0;
  std::optional<long> average_tenths;  // in the plan's unit, of those with a figure (not HI, LO)
  int with_target = 0;                 // readings a target applies to
  int within = 0;                      // of those, within it
  int lows = 0;
};

struct RecordSummary {
  int days = 0;
  int days_with_foods = 0;
  Exchanges eaten_a_day;               // averages over the days with foods
  Exchanges planned_a_day;             // of the same days
  std::vector<float> figures_a_day;    // of day_figure_columns(), in its order
  std::vector<ReadingStats> readings;  // the plan's meals in order, then the other kinds
  ReadingStats all;
};

// Each day is measured against the plan that held on it; the glucose unit
// and targets are those of the last day's plan.
RecordSummary record_summary(const PlanHistory& plans, const DiaryRead& diary, Date first, Date last);

// The record's lines, code page 437, each at most 79 columns.
std::vector<std::string> care_record_lines(const PlanHistory& plans, const DiaryRead& diary, Date last,
                                           int days);

}  // namespace forkwise
