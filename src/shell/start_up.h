// The main program from its start to its end.
#pragma once

#include "fooddb/food_file.h"
#include "platform/console.h"
#include "platform/program.h"
#include "shell/session.h"

namespace forkwise {

// The program as it runs: title, notice, any key, the database load, then
// the main menu and its features until QUIT, HELP or the append's total
// abort, on the given food file (main passes FORKBASE in the current
// folder, tests one in memory). Returns how the program ends: QUIT and the
// total abort with Exit{0}, HELP with RunProgram{"forkinfo"}.
Ending run_main_program(Console& console, FoodFile& file);

// The title screen: the banner, the notice and its blinking key prompt.
void show_title(Console& console);

// The re-entry's reset: a fresh evaluation, no foods and no names not
// found. The food table stays.
void empty_evaluation_state(Session& session);

}  // namespace forkwise
