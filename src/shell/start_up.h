// The main program from its start to its end.
#pragma once

#include "console/console.h"
#include "console/program.h"

namespace forkwise {

// Title, notice, database load, then the main menu until QUIT or HELP.
Outcome start_main_program(Console& console);

}  // namespace forkwise
