// The help program: its title page, the seven help pages and the way out.
#pragma once

#include "console/console.h"
#include "console/program.h"

namespace forkwise {

// The whole program: title, any key, then each page and its key. Ends the
// program itself (Esc, or the end of the last page) or hands over to
// forkwise (M); never returns normally.
Outcome run_help(Console& console);

// Waits for the key that ends a page and returns only when the next page is
// to be shown. Esc ends the program in grey on black; M or m shows the wait
// screen and starts forkwise.
void wait_help_key(Console& console);

}  // namespace forkwise
