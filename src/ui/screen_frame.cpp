#include "ui/screen_frame.h"

#include "ui/double_frame.h"

namespace forkwise {

// Rows 6 to 25; column 80 stays unwritten, so nothing wraps.
void draw_screen_frame(Console& console) { draw_double_frame(console, 6, 25, 79); }

}  // namespace forkwise
