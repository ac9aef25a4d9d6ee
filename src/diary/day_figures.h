// A day of the diary beside its plan: for each meal the planned, eaten and
// left exchanges, its carbohydrate and its calories, and the day's totals.
#pragma once

#include <string>
#include <vector>

#include "diary/calendar_date.h"
#include "diary/food_diary.h"
#include "diary/meal_plan.h"
#include "nutrition/totals.h"

namespace forkwise {

struct MealFigures {
  std::string name;
  Exchanges planned;
  Exchanges eaten;         // the exchanges a MEAL of the same foods shows, to tenths
  Exchanges left;          // planned minus eaten; below 0 where the plan is passed
  Nutrients nutrients;     // calories and carbohydrate in whole numbers, as shown
  float carb_choices = 0;  // grams of carbohydrate divided by the plan's portion, to tenths
  int food_count = 0;
};

struct DayFigures {
  Date date;
  std::vector<MealFigures> meals;  // the plan's meals, then any others the diary names that day
  MealFigures day;                 // the sums of the meals' figures as they are shown
};

// A figure as the screens and the sheets show it: to tenths (exchanges and
// carb choices) or whole (grams and calories), a figure too large for its
// column keeping its value.
float shown_tenths(float value);
float shown_whole(float value);

// A list of foods evaluated as a MEAL evaluates it: each food added to the
// running totals in the order entered, then the totals finished.
Totals evaluate_foods(const std::vector<const WorkEntry*>& foods);

// A meal's foods one row each, as a sheet of figures shows them: each row is
// its food's share of the meal as the meal counts it (below 0 where a food
// takes away, a lean meat's fat), its exchanges not floored. The rows are
// rounded so that they add up: the meal's running sums (its nutrients and
// its exchanges before any floor) are rounded by `round` after each food,
// and each row is the step from the sum before it. The last sum is the
// meal's; its exchanges floored at 0 are what the meal shows.
struct FoodRows {
  std::vector<Totals> rows;
  Totals sum;  // the rows' sum: exchanges below 0 where the foods take more than they give
};
FoodRows food_rows(const std::vector<const WorkEntry*>& foods, float (*round_nutrient)(float),
                   float (*round_exchange)(float));

// One meal of `planned` exchanges and these foods, as the day shows it.
MealFigures meal_figures(std::string name, const Exchanges& planned,
                         const std::vector<const WorkEntry*>& foods, float carb_portion);

DayFigures day_figures(const MealPlan& plan, const std::vector<DiaryEntry>& diary, Date date);

// The day's figures with, after its meals, each meal that only the day's
// glucose readings or notes name (taken out of the plan, its foods
// deleted): shown with nothing planned or eaten, so that what was written
// at it stays in sight.
DayFigures day_figures(const MealPlan& plan, const DiaryRead& diary, Date date);

}  // namespace forkwise
