#include <errno.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "console/clock.h"
#include "console/console.h"
#include "console/launcher.h"
#include "console/printer.h"
#include "console/program.h"
#include "console/terminal_ncurses.h"

namespace forkwise {

namespace {

// The exit code of a program that failed in a way it did not foresee
// (EX_SOFTWARE).
constexpr int kInternalError = 70;

void complain(const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, text.c_str());
}

}  // namespace

int run_in_terminal(const std::function<Outcome(Console&)>& body) {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    complain("standard input and output must be a terminal");
    return 1;
  }
  // The console checks programs through it; the hand-off below starts them.
  std::unique_ptr<Launcher> launcher = make_exec_launcher();
  Outcome outcome;
  try {
    NcursesTerminal terminal;
    try {
      const std::unique_ptr<Clock> clock = make_system_clock();
      const char* printer_setting = std::getenv("FORKWISE_PRINTER");
      Printer printer(printer_sink_for(printer_setting != nullptr ? printer_setting : ""));
      Console console(terminal, *clock, printer, *launcher);
      outcome = run_guarded(console, body);
    } catch (...) {
      // The message must land on the normal screen, not the program's.
      terminal.restore();
      throw;
    }
    if (!outcome.start_program.empty()) {
      terminal.prepare_hand_off();
      const std::string error = launcher->start(outcome.start_program);
      terminal.restore();
      complain("cannot start " + outcome.start_program + ": " + error);
      return 1;
    }
    terminal.restore();
  } catch (const std::exception& error) {
    complain(std::string("fatal error: ") + error.what());
    return kInternalError;
  } catch (...) {
    complain("fatal error");
    return kInternalError;
  }
  return outcome.exit_code;
}

}  // namespace forkwise
