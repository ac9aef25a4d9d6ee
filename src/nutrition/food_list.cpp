/*
 * Marks the servings as not known, then passes on whatever show_summary answers.
 */
#include "nutrition/food_list.h"

#include "nutrition/summary.h"

namespace forkwise {

Next enter_food_list(Console& console, Session& session) {
  session.servings_known = false;
  return show_summary(console, session);
}

}  // namespace forkwise
