// The main program from its start to its end.
#pragma once

#include "console/console.h"
#include "console/program.h"
#include "fooddb/food_file.h"
#include "nutrition/session.h"

namespace forkwise {

// The program as it runs: title, notice, any key, the database load, then
// the main menu and its features until QUIT or HELP. Works on FORKBASE in
// the current folder.
Outcome start_main_program(Console& console);

// The same on the given food file (tests pass a temporary one). Returns how
// the program ended: QUIT with exit code 0, HELP with "forkinfo" to start.
Outcome run_main_program(Console& console, FoodFile& file);

// The title screen: the banner, the notice and its blinking key prompt.
void show_title(Console& console);

// The re-entry's reset: no picker choice, empty lists, zero totals. The food
// table and the mode flags stay.
void empty_evaluation_state(Session& session);

}  // namespace forkwise
