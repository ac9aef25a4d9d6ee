#include "platform/terminal_type.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <fcntl.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

namespace forkwise {

std::string terminal_type() {
  const char* term = std::getenv("TERM");
  return term != nullptr ? term : "";
}

void check_terminal_type() {
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) {
    // The description of the terminal is a file: when no file can be opened
    // (too many open already), that is what is wrong, not the type.
    const int probe = open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int error = probe < 0 ? errno : 0;
    if (probe >= 0) close(probe);
    if (error == EMFILE || error == ENFILE) {
      throw NoTerminal("cannot read the description of the terminal type \"" + terminal_type() +
                       "\": " + std::strerror(error));
    }
    throw NoTerminal("cannot use the terminal type \"" + terminal_type() + "\"");
  }
  const char* place_cursor = tigetstr("cup");
  const bool addressable = place_cursor != nullptr && place_cursor != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  if (!addressable) {
    throw NoTerminal(
        "the terminal type \"" + terminal_type() +
        "\" cannot place the cursor, so the screen cannot be shown; use a terminal such as xterm");
  }
}

}  // namespace forkwise
