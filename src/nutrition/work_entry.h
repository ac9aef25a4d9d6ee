// One food of a meal or recipe as it is evaluated: its values per unit read
// from the FoodTable, and the quantity as typed.
#pragma once

#include <string>

#include "fooddb/food_table.h"

namespace forkwise {

struct WorkEntry {
  std::string name;  // the food's 15-character name
  std::string unit;  // its 5-character unit of measure
  float group = 0;
  float calories = 0;
  float protein = 0;
  float carbohydrate = 0;
  float fat = 0;
  std::string quantity_text;  // as typed; its value is the number of units
};

// One food of the table; the quantity is not typed yet. The food list and
// the food data screen both take a food this way, so they evaluate it alike.
WorkEntry work_entry(const Food& food);

// The number of units: the value of the quantity text.
float quantity_value(const WorkEntry& entry);

// The food group as the nearest whole number, as the totals take it.
int group_number(const WorkEntry& entry);

}  // namespace forkwise
