/*
 * Copies a table food into a WorkEntry, leaving the quantity text empty, and turns the entry's
 * quantity text and float group into numbers.
 */
#include "nutrition/work_entry.h"

#include <cmath>

namespace forkwise {

WorkEntry work_entry(const Food& food) {
  WorkEntry entry;
  entry.name = food.shown_name();
  entry.unit = food.unit;
  entry.group = static_cast<float>(group_number(food.group));
  entry.calories = food.calories;
  entry.protein = food.protein;
  entry.carbohydrate = food.carbohydrate;
  entry.fat = food.fat;
  return entry;
}

float quantity_value(const WorkEntry& entry) { return single_value(entry.quantity_text); }

// Rounds, not truncates: 2.9999 is group 3.
int group_number(const WorkEntry& entry) { return static_cast<int>(std::lround(entry.group)); }

}  // namespace forkwise
