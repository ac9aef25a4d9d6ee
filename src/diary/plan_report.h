// The text of forkplan's printed reports, a line a string in code page 437:
// the day sheet and the week report. Every line fits the printer's 80
// columns with one to spare.
#pragma once

#include <string>
#include <vector>

#include "diary/calendar_date.h"
#include "diary/food_diary.h"
#include "diary/meal_plan.h"
#include "diary/plan_history.h"

namespace forkwise {

// Each meal's foods with their quantities and exchanges, the meal's eaten
// figures beside its plan and what is left; then the day's.
std::vector<std::string> day_sheet_lines(const MealPlan& plan, const std::vector<DiaryEntry>& diary,
                                         Date date);

// The days a week report covers, the last one given included.
inline constexpr int kWeekReportDays = 7;

// The seven days up to `last`: each day's eaten of planned exchanges of
// every list, calories and carbohydrate, or that it has no foods entered;
// a day's average over the days with foods, what is left of it, how many
// days have none, and a bar chart of the eaten share of each list on the
// days with foods. Each day against the plan that held on it.
std::vector<std::string> week_report_lines(const PlanHistory& plans, const std::vector<DiaryEntry>& diary,
                                           Date last);

// An eaten figure of one place, "eaten/planned", what is left ("+" for what
// passes the plan) and the share bar, as the day screen shows them.
// "eaten/planned" longer than `room` shows the eaten figure whole.
std::string exchange_text(float value);
std::string eaten_of_planned(float eaten, float planned, std::size_t room = std::string::npos);
std::string left_text(float left);
bool is_over(float left);
std::string share_bar(float eaten, float planned, int width);

}  // namespace forkwise
