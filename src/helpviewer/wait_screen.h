// The screen the help program leaves while the main program starts.
#pragma once

#include "platform/console.h"

namespace forkwise {

// Grey on black: the banner on rows 1-3 from column 14 and "Please wait" at
// row 12, column 35.
void show_wait_screen(Console& console);

}  // namespace forkwise
