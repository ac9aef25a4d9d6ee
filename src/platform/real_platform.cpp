/*
 * Assembles the platform from its real parts: the terminal and the printer sink are given as
 * functions, so neither is made until run_in_terminal calls for it, the printer second because its
 * waits need the terminal's signal descriptor.
 */
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "platform/terminal_ncurses.h"

namespace forkwise {

Platform real_platform(std::string program, std::vector<std::string> protected_files) {
  const char* printer_setting = std::getenv("FORKWISE_PRINTER");
  std::string setting = printer_setting != nullptr ? printer_setting : "";
  std::unique_ptr<FileSystem> files = make_posix_file_system();
  // Taken before files is moved into the Platform: the move empties the unique_ptr, but the file
  // system stays at its address.
  FileSystem* printer_files = files.get();  // the platform's, which outlives its printer
  return Platform{
      .open_terminal = [program]() -> std::unique_ptr<Terminal> {
        if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
          throw NoTerminal("standard input and output must be a terminal");
        }
        return std::make_unique<NcursesTerminal>(program);
      },
      .clock = make_system_clock(),
      .files = std::move(files),
      .printer =
          [setting, protected_files, printer_files](const DeviceWaits& waits) {
            return printer_sink_for(setting, waits, protected_files, printer_files);
          },
      .launcher = make_exec_launcher(),
      .errors = &std::cerr,
  };
}

}  // namespace forkwise
