/*
 * Returns an empty table at once, using neither argument.
 */
#include "fooddb/load_food_table.h"

namespace forkwise {

FoodTable load_food_table(Console&, FoodFile&) { return {}; }

}  // namespace forkwise
