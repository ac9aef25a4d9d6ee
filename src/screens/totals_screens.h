// The boxes that show nutrient totals and exchanges.
#pragma once

#include "nutrition/totals.h"
#include "platform/console.h"

namespace forkwise {

// Writes the four nutrient totals and the six exchanges into the box
// whose label rows are offset + 6 to offset + 9; the cursor ends at row 1,
// column 1 and the colour at 6.
void show_totals(Console& console, const Totals& totals, int offset);
// The meal box with the summary menu lines, from the current row.
void draw_totals_box(Console& console);
// The "TOTAL" box with an empty box below (recipe first screen, food data).
void draw_total_box(Console& console);
// The recipe box: totals, the servings line, one serving, the menu lines.
void draw_servings_box(Console& console);

}  // namespace forkwise
