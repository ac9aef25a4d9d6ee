// The totals screen and summary menu after a food list, looping over the reports.
#pragma once

#include "nutrition/evaluation.h"
#include "platform/console.h"

namespace forkwise {

// Draws the totals (asking a recipe's servings when not known), offers the
// summary menu and runs the chosen report, again and again, until item 7
// (back to the main menu). The loop holds no growing state; the servings
// asked stay in the evaluation.
void show_summary(Console& console, Evaluation& evaluation);

}  // namespace forkwise
