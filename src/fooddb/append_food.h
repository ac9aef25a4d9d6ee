// Appending new foods to FORKBASE: notice, warning, seven fields, confirmation.
#pragma once

#include "fooddb/food_file.h"
#include "platform/console.h"
#include "ui/next.h"

namespace forkwise {

// Main menu choice 4. Returns ReloadDatabase for every way back to the menu,
// or Exit{0} for the total abort (the screen left as it is).
Next append_food(Console& console, FoodFile& file);

}  // namespace forkwise
