// The foods that fit what is left of a meal: those whose unit, or a simple
// multiple of it, comes closest to the exchanges left.
#pragma once

#include <vector>

#include "fooddb/food_table.h"
#include "nutrition/totals.h"
#include "nutrition/work_entry.h"

namespace forkwise {

struct FittingFood {
  WorkEntry entry;      // the food with the quantity that fits, as its quantity text
  Exchanges exchanges;  // what that quantity shows in a MEAL of it alone
  float distance = 0;   // the exchanges it leaves over or short, added up
};

// The quantities a fitting food is offered in, in units of its measure.
inline constexpr float kFittingQuantities[] = {0.5f, 1, 1.5f, 2, 3};

// At most `count` foods of the table, the closest first (the table's order
// among equals), each in its closest quantity; foods of no exchanges at all
// are never offered. What is left below 0 counts as 0.
std::vector<FittingFood> fitting_foods(const FoodTable& table, const Exchanges& left, int count);

}  // namespace forkwise
