// The main program's state, owned by its run and passed to the screens: the
// food table and the meal or recipe being evaluated.
#pragma once

#include "fooddb/food_table.h"
#include "nutrition/evaluation.h"

namespace forkwise {

struct Session {
  FoodTable food_table;
  Evaluation evaluation;
};

}  // namespace forkwise
