// The food list of a meal or a recipe: names and quantities.
#pragma once

#include <functional>
#include <string_view>

#include "fooddb/food_table.h"
#include "nutrition/evaluation.h"
#include "platform/console.h"

namespace forkwise {

// Told of each food the moment its quantity is taken (forkplan's diary
// keeps it at once, so a lost terminal loses none of the foods typed).
using FoodAccepted = std::function<void(const WorkEntry&)>;

// Main menu choices 2 and 3. Takes foods from the table until "done" and
// returns them as a new evaluation in the given mode, its servings not yet
// asked; the totals screens and summary menu (summary.h) come next.
Evaluation enter_food_list(Console& console, const FoodTable& table, EvaluationMode mode,
                           const FoodAccepted& accepted = {});

}  // namespace forkwise
