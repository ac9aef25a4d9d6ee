// Whether the terminal on standard output can show the screen at all.
#pragma once

#include <string>

namespace forkwise {

// TERM, or the empty text.
std::string terminal_type();

// Throws NoTerminal when the terminal type is unknown or its terminal cannot
// place the cursor (TERM=dumb, a printing terminal): such a terminal would
// show the screen as a stream of text. Sends nothing to the terminal.
void check_terminal_type();

}  // namespace forkwise
