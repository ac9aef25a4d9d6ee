// A double-line frame drawn with the console's own operations.
#pragma once

#include "console/console.h"

namespace forkwise {

// Draws the frame from column 1 to `right` on rows `top` to `bottom`, in the
// current colour, over whatever is there. Written with print_text only; with
// `right` below 80 nothing wraps and nothing scrolls. The cursor ends after
// the last corner.
void draw_double_frame(Console& console, int top, int bottom, int right);

}  // namespace forkwise
