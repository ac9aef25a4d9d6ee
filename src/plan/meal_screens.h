// The screens of one meal of the day: its foods to change or delete, a meal
// of another day to copy, and the foods that fit what is left. Each returns
// why a change could not be made (empty when it was, or nothing was asked);
// what is done is noted in the state's notes.
#pragma once

#include <string>

#include "nutrition/totals.h"
#include "plan/plan_state.h"
#include "platform/console.h"

namespace forkwise {

std::string list_meal_foods(Console& console, PlanState& state, PlanFiles& files, const std::string& meal);
std::string copy_meal(Console& console, PlanState& state, PlanFiles& files, const std::string& meal);
// The meal as it was eaten the last day before the one shown that has it.
std::string repeat_meal(Console& console, PlanState& state, PlanFiles& files, const std::string& meal);
std::string offer_fitting_foods(Console& console, PlanState& state, PlanFiles& files, const std::string& meal,
                                const Exchanges& left);

}  // namespace forkwise
