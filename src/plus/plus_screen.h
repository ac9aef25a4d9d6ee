// What every forkplus screen shares: the banner with the title under it, and
// row 25 for the keys a screen takes or for a message.
#pragma once

#include <string_view>

#include "platform/console.h"

namespace forkwise {

// Clears the screen and draws the banner on rows 1 to 3; leaves the colour
// at 6.
void draw_plus_banner(Console& console);
// The same with "FORKPLUS" on row 5.
void draw_plus_heading(Console& console);

// Writes `text` cut to `width` at the row and column in the colour, then
// blanks to the width, so an older, longer text does not show through.
void write_field(Console& console, int row, int column, int width, int color, std::string_view text);

// Row 25 in colour 3: the keys the screen takes.
void show_keys_hint(Console& console, std::string_view hint);
// Row 25 in colour 12: why something was refused or not done.
void show_refusal_line(Console& console, std::string_view message);

}  // namespace forkwise
