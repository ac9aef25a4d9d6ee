// forkplan's nutrients view, one key (S) from the day screen: each meal's
// and the day's fibre, sugars, saturated fat, sodium, potassium and
// cholesterol, against the targets the plan of that day sets.
#pragma once

#include <string_view>

#include "diary/day_figures.h"
#include "diary/day_nutrients.h"
#include "diary/meal_plan.h"
#include "platform/console.h"

namespace forkwise {

struct NutrientsView {
  const DayFigures& figures;
  const DayNutrients& nutrients;
  const NutrientTargets& targets;
  bool today;
  int selected_meal;
  std::string_view message;
  bool message_is_note;
};

void draw_nutrients_day(Console& console, const NutrientsView& view);

}  // namespace forkwise
