// The food list as CSV, for sharing with a dietitian: `forklist --csv`.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "fooddb/food_table.h"

namespace forkwise {

// A header line, then one food a line in file order: name and unit (trailing
// blanks cut), group number and name, calories, protein, carbohydrate, fat
// per unit, and the six exchanges of one unit. Texts in UTF-8, quoted by RFC
// 4180 where they need it, lines ended by CR LF; numbers with a decimal point
// whatever the locale, the nutrients as read, the exchanges to two places.
void write_food_csv(std::ostream& out, const FoodTable& table);

// One field as RFC 4180 writes it: in double quotes, the quotes inside
// doubled, when it holds a comma, a double quote, a CR or an LF.
std::string csv_field(std::string_view text);

}  // namespace forkwise
