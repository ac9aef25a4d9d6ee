#include "nutrition/totals.h"

namespace forkwise {

void reset_totals(Totals& totals) { totals = Totals{}; }

void add_food_to_totals(Totals&, int, float, float, float, float, float) {}

void finish_totals(Totals&) {}

void divide_by_servings(Totals&, float) {}

}  // namespace forkwise
