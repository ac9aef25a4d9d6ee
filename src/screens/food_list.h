// The food list of a meal or a recipe: names and quantities.
#pragma once

#include <functional>
#include <string_view>

#include "fooddb/food_table.h"
#include "nutrition/evaluation.h"
#include "platform/console.h"

namespace forkwise {

// What a caller adds to the food list: forkplan keeps each food in its
// diary the moment its quantity is taken (so a lost terminal loses none of
// the foods typed) and shows what it came to. Row 24 is the caller's: the
// list never writes it. Rows 21 and 22 keep what the caller puts there until
// the next name typed is looked up.
struct FoodListWatch {
  std::function<void(const WorkEntry&)> accepted;  // each food as its quantity is taken
  std::function<void()> started;                   // once, when the list's screen is laid out
};

// Main menu choices 2 and 3. Takes foods from the table until "done" and
// returns them as a new evaluation in the given mode, its servings not yet
// asked; the totals screens and summary menu (summary.h) come next.
Evaluation enter_food_list(Console& console, const FoodTable& table, EvaluationMode mode,
                           const FoodListWatch& watch = {});

}  // namespace forkwise
