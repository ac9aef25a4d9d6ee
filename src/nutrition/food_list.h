// The food list of a meal or a recipe: names, quantities, running totals.
#pragma once

#include "nutrition/session.h"
#include "platform/console.h"
#include "ui/next.h"

namespace forkwise {

// Main menu choices 2 and 3 (the mode is set by the menu). Takes foods until
// "done" and returns Summary: the totals screens and summary menu come next.
Next enter_food_list(Console& console, Session& session);

}  // namespace forkwise
