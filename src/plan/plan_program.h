// forkplan's screens: the day, its meals' foods, the plan and the reports.
#pragma once

#include "plan/plan_state.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/program.h"

namespace forkwise {

// From the start (the example plan offered where there is none, the lines
// of FORKPLAN that cannot be read) to Esc on the day screen.
Ending run_forkplan(Console& console, PlanState& state, PlanFiles& files, Clock& clock);

}  // namespace forkwise
