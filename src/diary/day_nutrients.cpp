/*
 * Adds up each meal's further nutrients and the day's.
 */
#include "diary/day_nutrients.h"

namespace forkwise {

DayNutrients day_nutrients(const DayFigures& figures, const std::vector<DiaryEntry>& diary) {
  DayNutrients nutrients;
  for (const MealFigures& meal : figures.meals) {
    ExtraTotals totals;
    for (const DiaryEntry* entry : meal_entries(diary, figures.date, meal.name)) {
      totals.add(entry->extras, quantity_value(entry->food));
    }
    nutrients.day += totals;
    // Pushed even when no entry matched, so positions stay those of figures.meals.
    nutrients.meals.push_back(totals);
  }
  return nutrients;
}

}  // namespace forkwise
