// The machine a program works through: its terminal, clock, files, printer
// and launcher. Only the mains build the real ones; tests build fakes, so the
// whole run (the hand-off included) can be driven without a terminal.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/launcher.h"
#include "platform/printer.h"
#include "platform/program.h"
#include "platform/terminal.h"

namespace forkwise {

// Thrown by a terminal opener when there is no terminal to open: the program
// says so and ends with exit code 1.
class NoTerminal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Platform {
  // Takes the terminal over for the program's run; throws NoTerminal, or
  // std::runtime_error when the terminal cannot be used.
  std::function<std::unique_ptr<Terminal>()> open_terminal;
  std::unique_ptr<Clock> clock;
  // Every file the program writes is written through this.
  std::unique_ptr<FileSystem> files;
  // Opens the printer's destination for each report, given the waits of the
  // open terminal (its signals end a printer wait at once).
  std::function<PrinterSinkFactory(const DeviceWaits&)> printer;
  std::unique_ptr<Launcher> launcher;
  // Where the program's own messages go once the terminal is given back.
  std::ostream* errors = nullptr;
};

// The real ones: the terminal on standard input and output, the system
// clock, the operating system's files, the printer FORKWISE_PRINTER names (never one of the
// `protected_files`), the launcher of the programs beside this one,
// standard error. `program` is the name the terminal says asks for it.
Platform real_platform(std::string program, std::vector<std::string> protected_files = {});

// The whole life of a program: opens the terminal, runs `body` on it,
// gives the terminal back on every way out, then ends as the body said.
// Returns the exit code for main; a hand-off returns only when starting the
// other program failed (exit code 1, after saying why).
int run_in_terminal(Platform& platform, const ProgramBody& body);

}  // namespace forkwise
