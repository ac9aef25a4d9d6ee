// Clearing rows of the screen without scrolling it.
#pragma once

#include "platform/console.h"

namespace forkwise {

// 79 blanks over the row from column 1, in the current colour: column 80
// is never written, so nothing wraps and nothing scrolls.
void clear_row(Console& console, int row);

// Each row from `last` up to `first` cleared as clear_row does.
void clear_rows_upward(Console& console, int last, int first);

}  // namespace forkwise
