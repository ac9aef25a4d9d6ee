/*
 * Answers every call with a return to the main menu.
 */
#include "nutrition/summary.h"

namespace forkwise {

Next show_summary(Console&, Session&) { return Next::kReturnToMainMenu; }

}  // namespace forkwise
