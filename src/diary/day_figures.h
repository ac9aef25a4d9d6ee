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

// A list of foods evaluated as a MEAL evaluates it: each food added to the
// running totals in the order entered, then the totals finished.
Totals evaluate_foods(const std::vector<const WorkEntry*>& foods);

DayFigures day_figures(const MealPlan& plan, const std::vector<DiaryEntry>& diary, Date date);

}  // namespace forkwise
