// One food of a meal or recipe as it is evaluated: its values per unit read
// from the FoodTable, and the quantity as typed.
#pragma once

#include <string>
#include <string_view>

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

// The 2-second note for a quantity or a count of servings that is not a
// number (digits, at most one point, a leading minus).
inline constexpr std::string_view kNotNumberNote = "Not a number!";

// Why a quantity answer is refused ("4 digit maximum!", "Use decimals!",
// kNotNumberNote); empty when it is taken. An empty answer is a quantity of
// 0, and a minus sign takes a food typed by mistake back out. The screens
// that change a quantity later ask it under the same rule, and FORKDIARY
// reads a quantity back by it.
std::string_view quantity_refusal(std::string_view text);

// One food of the table; the quantity is not typed yet. The food list and
// the food data screen both take a food this way, so they evaluate it alike.
WorkEntry work_entry(const Food& food);

// The number of units: the value of the quantity text.
float quantity_value(const WorkEntry& entry);

// The food group as the nearest whole number, as the totals take it.
int group_number(const WorkEntry& entry);

}  // namespace forkwise
