// One food at a time with its nutrients and exchanges per unit.
#pragma once

#include "fooddb/food_table.h"
#include "platform/console.h"

namespace forkwise {

// Main menu choice 1; returns after "done".
void food_data_screen(Console& console, const FoodTable& table);

}  // namespace forkwise
