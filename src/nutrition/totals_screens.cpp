/*
 * Drawing functions with empty bodies: a call leaves the console as it was.
 */
#include "nutrition/totals_screens.h"

namespace forkwise {

void show_totals(Console&, const Totals&, int) {}
void draw_totals_box(Console&) {}
void draw_total_box(Console&) {}
void draw_servings_box(Console&) {}

}  // namespace forkwise
