/*
 * Draws the help pages' frame through the shared double-frame routine.
 */
#include "helpviewer/help_frame.h"

#include "ui/double_frame.h"

namespace forkwise {

void draw_help_frame(Console& console) { draw_double_frame(console, 1, 25, 79); }

}  // namespace forkwise
