// The double-line frame of rows 6 to 25, columns 1 to 79.
#pragma once

#include "platform/console.h"

namespace forkwise {

// Drawn in the current colour over whatever is there; column 80 is never
// written, so nothing scrolls. The cursor ends after the last corner.
void draw_screen_frame(Console& console);

}  // namespace forkwise
