// The screens of one meal of the day: its foods to change or delete, a meal
// of another day to copy, and the foods that fit what is left. Each returns
// what the day screen is to say afterwards (empty for nothing).
#pragma once

#include <string>

#include "nutrition/totals.h"
#include "plan/plan_state.h"
#include "platform/console.h"

namespace forkwise {

std::string list_meal_foods(Console& console, PlanState& state, PlanFiles& files, const std::string& meal);
std::string copy_meal(Console& console, PlanState& state, PlanFiles& files, const std::string& meal);
std::string offer_fitting_foods(Console& console, PlanState& state, PlanFiles& files, const std::string& meal,
                                const Exchanges& left);

}  // namespace forkwise
