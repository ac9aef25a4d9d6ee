// The further nutrients of a day of the diary: each meal's and the day's,
// from the values each food kept per unit when it was entered.
#pragma once

#include <vector>

#include "diary/day_figures.h"
#include "diary/food_diary.h"
#include "nutrition/extra_totals.h"

namespace forkwise {

struct DayNutrients {
  std::vector<ExtraTotals> meals;  // in the order of the day's meals
  ExtraTotals day;
};

DayNutrients day_nutrients(const DayFigures& figures, const std::vector<DiaryEntry>& diary);

}  // namespace forkwise
