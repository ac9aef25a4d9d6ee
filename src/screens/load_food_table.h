// Reading FORKBASE into the FoodTable, with the countdown on the loading screen.
#pragma once

#include "fooddb/food_file.h"
#include "fooddb/food_table.h"
#include "platform/console.h"

namespace forkwise {

// Clears the screen, shows the banner and "loading data base", reads every
// record (at most 1200) counting down at row 15, column 36, and leaves the
// colour at 6. A file that cannot be opened or created is said plainly on
// the loading screen and gives an empty table.
FoodTable load_food_table(Console& console, FoodFile& file);

}  // namespace forkwise
