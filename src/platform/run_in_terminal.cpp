#include <errno.h>

#include <exception>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <variant>

#include "platform/console.h"
#include "platform/platform.h"
#include "platform/terminal_signals.h"

namespace forkwise {

namespace {

// The exit code of a program that failed in a way it did not foresee
// (EX_SOFTWARE).
constexpr int kInternalError = 70;

void complain(const Platform& platform, const std::string& text) {
  *platform.errors << program_invocation_short_name << ": " << text << '\n' << std::flush;
}

}  // namespace

int run_in_terminal(Platform& platform, const ProgramBody& body) {
  Ending ending;
  try {
    const std::unique_ptr<Terminal> terminal = platform.open_terminal();
    try {
      const DeviceWaits waits{
          .clock = *platform.clock,
          .signal_fd = terminal->signal_fd(),
          .take_signals = [&terminal] { terminal->take_signals(); },
      };
      Printer printer(platform.printer(waits));
      Console console(*terminal, *platform.clock, printer, *platform.launcher);
      ending = run_guarded(console, body);
    } catch (...) {
      // The message must land on the normal screen, not the program's.
      terminal->restore();
      throw;
    }
    if (const auto* run = std::get_if<RunProgram>(&ending)) {
      terminal->prepare_hand_off();
      const std::string error = platform.launcher->start(run->name);
      terminal->restore();
      complain(platform, "cannot start " + run->name + ": " + error);
      return 1;
    }
    terminal->restore();
  } catch (const NoTerminal& error) {
    complain(platform, error.what());
    return 1;
  } catch (const SignalEnding& signal_ending) {
    // The terminal is given back and a print job ended by now.
    end_by_default_action(signal_ending.signal());
  } catch (const std::bad_alloc&) {
    // Every file is written whole or not at all, so nothing is half written.
    complain(platform, "there is not enough memory to go on: nothing more is written");
    return kInternalError;
  } catch (const std::exception& error) {
    complain(platform, std::string("fatal error: ") + error.what());
    return kInternalError;
  } catch (...) {
    complain(platform, "fatal error");
    return kInternalError;
  }
  return std::get<Exit>(ending).code;
}

}  // namespace forkwise
