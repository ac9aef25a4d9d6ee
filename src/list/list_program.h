// forklist: the database, or one food group, on the 80 x 25 screen and on paper.
#pragma once

#include <string>

#include "fooddb/food_table.h"
#include "platform/console.h"
#include "platform/program.h"

namespace forkwise {

// The list of every food, paged with the cursor keys, PgUp, PgDn, Home and
// End; 0 to 7 show one group (0 all), S finds the first name with a given
// start, P prints the foods shown, Esc ends with exit code 0. The note
// stands on the message line when nothing else is said there.
Ending run_forklist(Console& console, const FoodTable& table, std::string note = {});

}  // namespace forkwise
