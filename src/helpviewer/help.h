// The help program: its title page, the seven help pages and the way out.
#pragma once

#include <optional>

#include "platform/console.h"
#include "platform/program.h"

namespace forkwise {

// The whole program: title, any key, then each page and its key, until Esc
// or the end of the last page (Exit{0}, the screen cleared in grey on black)
// or M (RunProgram{"forkwise"}, from the wait screen).
Ending run_help(Console& console);

// Waits for the key that ends a page: nothing when the next page is to be
// shown, else the program's ending. Esc clears the screen in grey on black;
// M or m shows the wait screen.
std::optional<Ending> wait_help_key(Console& console);

}  // namespace forkwise
