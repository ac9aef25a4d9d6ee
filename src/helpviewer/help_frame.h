// The double-line frame around every help page: rows 1 to 25, columns 1 to 79.
#pragma once

#include "platform/console.h"

namespace forkwise {

// Drawn with print_text only and never in column 80, so nothing scrolls.
void draw_help_frame(Console& console);

}  // namespace forkwise
