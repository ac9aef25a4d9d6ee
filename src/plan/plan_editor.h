// The plan screen: the meals' names and allowances changed, meals added,
// removed and put in order, then FORKPLAN written whole (a new file, flushed,
// put in the place of the old one, which is kept as FORKPLAN.BAK).
#pragma once

#include "plan/plan_state.h"
#include "platform/console.h"

namespace forkwise {

// True when a plan was written (FORKPLAN is then read again).
bool edit_plan(Console& console, PlanState& state, PlanFiles& files);

}  // namespace forkwise
