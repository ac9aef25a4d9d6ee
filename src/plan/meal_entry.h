// The foods of a meal typed as in a MEAL of forkwise, each written to the
// diary the moment its quantity is taken, with what it came to shown under
// the prompt and what is left of the meal's plan kept in sight.
#pragma once

#include <string>

#include "nutrition/exchanges.h"
#include "nutrition/work_entry.h"
#include "plan/plan_state.h"
#include "platform/console.h"

namespace forkwise {

// Why the foods typed could not all be kept (empty when they were).
std::string enter_meal_foods(Console& console, PlanState& state, PlanFiles& files, const std::string& meal,
                             const Exchanges& planned);

// What a quantity of a food comes to in its own terms: "crackers: 4 x 5 ea
// = 20 ea, 252 kcal, 3.4 BREAD 0.6 FAT", its exchanges its share in a meal.
std::string taken_text(const WorkEntry& food);

// What is left of the meal's plan, "Lunch LEFT: 1.0 BREAD +0.5 FAT".
std::string left_of_meal_text(const std::string& meal, const Exchanges& left);

}  // namespace forkwise
