// The help program: its title page and help pages.
#pragma once

#include "console/console.h"
#include "console/program.h"

namespace forkwise {

Outcome run_help(Console& console);

}  // namespace forkwise
