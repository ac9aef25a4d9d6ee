/*
 * Hands control straight back to the main menu, reading neither argument.
 */
#include "nutrition/food_data_screen.h"

namespace forkwise {

Next food_data_screen(Console&, Session&) { return Next::kReturnToMainMenu; }

}  // namespace forkwise
