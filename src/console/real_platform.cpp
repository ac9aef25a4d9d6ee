/*
 * Bundles the real system services a program runs on: clock, printer sink and launcher are made at
 * once, the terminal only when open_terminal is called.
 */
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "console/platform.h"
#include "console/terminal_ncurses.h"

namespace forkwise {

Platform real_platform() {
  const char* printer_setting = std::getenv("FORKWISE_PRINTER");
  return Platform{
      .open_terminal = []() -> std::unique_ptr<Terminal> {
        // Must come before the NcursesTerminal constructor, which already changes terminal modes;
        // with output redirected to a file, this throws first.
        if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
          throw NoTerminal("standard input and output must be a terminal");
        }
        return std::make_unique<NcursesTerminal>();
      },
      .clock = make_system_clock(),
      .printer = printer_sink_for(printer_setting != nullptr ? printer_setting : ""),
      .launcher = make_exec_launcher(),
      .errors = &std::cerr,
  };
}

}  // namespace forkwise
