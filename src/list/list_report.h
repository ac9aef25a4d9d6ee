// The food list on paper: forklist's P key.
#pragma once

#include <vector>

#include "fooddb/food_table.h"
#include "platform/console.h"

namespace forkwise {

// A title line naming the group and the count, an empty line, the header,
// then the row of each food as the screen shows it, and the report end. A
// printer fault stops the program as in every report.
void print_food_list(Console& console, const FoodTable& table, const std::vector<int>& foods, int group);

}  // namespace forkwise
