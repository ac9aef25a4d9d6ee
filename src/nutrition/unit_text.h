// Reading a unit text ("1/2 c", "1 1/2", ".5 oz"): its number and word parts,
// and the amount of its measure that one unit is.
#pragma once

#include <string>
#include <string_view>

namespace forkwise {

struct UnitParts {
  std::string number;  // a blank, then the digits, "." and "/" up to the first blank
  std::string word;    // a blank, then every other non-blank character
};
UnitParts split_unit(std::string_view unit);

// How many of the unit's measure one unit is, from the number that begins the
// unit text, a fraction counted by its value: "1/2 c" is 0.5, "1 1/2" is 1.5,
// ".5 oz" is 0.5, "1 cup" is 1.
double unit_amount(std::string_view unit);

}  // namespace forkwise
