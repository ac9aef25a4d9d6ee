// Text at a place of the screen, in a colour: the one step every screen
// that lays its texts out by row and column takes.
#pragma once

#include <string_view>

#include "platform/console.h"

namespace forkwise {

// `text` at `row`, `column` in `color` (on the current background).
void put_text(Console& console, int row, int column, int color, std::string_view text);

}  // namespace forkwise
