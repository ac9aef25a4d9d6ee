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
// the foods typed) and shows what it came to. The list never writes rows 21
// and 24 between the looking up of one name and the next, nor row 24 at all:
// the caller's lines stand there.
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
