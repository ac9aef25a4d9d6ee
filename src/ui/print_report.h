// A report printed from a menu or a list: a printer fault gives the report
// up, says why on the screen and goes back to where the report was started,
// with everything the person was working on as it was.
#pragma once

#include <functional>

#include "platform/console.h"

namespace forkwise {

// The text under the fault and its reason.
inline constexpr std::string_view kPrintFailedKeys =
    "Hit any key to go back, then print again when the printer is ready.";

// Runs the report (Console::run_report). When a printer fault gave it up,
// the fault and its reason stand on row 24 and the note on row 25 until a
// key pressed after they are shown; the caller then draws its screen again.
// True when the report was printed.
bool print_report(Console& console, const std::function<void()>& report);

}  // namespace forkwise
