// One food at a time with its nutrients and exchanges per unit.
#pragma once

#include "nutrition/session.h"
#include "platform/console.h"

namespace forkwise {

// Main menu choice 1; returns after "done".
void food_data_screen(Console& console, Session& session);

}  // namespace forkwise
