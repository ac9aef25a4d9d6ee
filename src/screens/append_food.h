// Appending new foods to FORKBASE: notice, warning, seven fields, confirmation.
#pragma once

#include "fooddb/food_file.h"
#include "platform/console.h"

namespace forkwise {

// How the append was left.
enum class AppendEnd {
  kBackToMenu,  // every way back to the menu, written or not: FORKBASE is read again
  kEndProgram,  // the total abort, the screen left as it is
};

// Main menu choice 4.
AppendEnd append_food(Console& console, FoodFile& file);

}  // namespace forkwise
