// The food list of a meal or a recipe: names and quantities.
#pragma once

#include "nutrition/session.h"
#include "platform/console.h"

namespace forkwise {

// Main menu choices 2 and 3 (the mode is set by the menu). Takes foods until
// "done"; the totals screens and summary menu (summary.h) come next.
void enter_food_list(Console& console, Session& session);

}  // namespace forkwise
