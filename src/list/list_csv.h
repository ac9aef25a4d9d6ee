// The food list as CSV, for sharing with a dietitian: `forklist --csv`.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "fooddb/food_table.h"
#include "fooddb/nutrients_file.h"

namespace forkwise {

// A header line, then one food a line in file order: name and unit (trailing
// blanks cut), group number and name, calories, protein, carbohydrate, fat
// per unit, and the six exchanges of one unit. Texts in UTF-8, quoted by RFC
// 4180 where they need it, lines ended by CR LF; numbers with a decimal point
// whatever the locale, the nutrients as read, the exchanges to two places;
// then the six further nutrients of one unit as `nutrients` give them,
// each empty where it is not known.
void write_food_csv(std::ostream& out, const FoodTable& table, const NutrientTables& nutrients = {});

}  // namespace forkwise
