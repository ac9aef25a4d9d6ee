#include "fooddb/append_food.h"

namespace forkwise {

Next append_food(Console& /*console*/, FoodFile& /*file*/) { return Next::kReloadDatabase; }

}  // namespace forkwise
