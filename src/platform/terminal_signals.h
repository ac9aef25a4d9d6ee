// The ncurses backend's signal handling and its ways of giving the terminal
// back: signals routed into a pipe, the end of the program by a signal, the
// stop on Ctrl-Z, and the fatal-error handler.
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <termios.h>

#include <array>
#include <optional>
#include <string_view>

namespace forkwise {

inline constexpr std::array<int, 4> kEndingSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};
inline constexpr std::array<int, 7> kRoutedSignals{SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,
                                                   SIGTSTP, SIGCONT, SIGWINCH};

bool is_ending_signal(int sig);

// Routes the signals above into a pipe for as long as it lives. Installed
// before ncurses starts, so ncurses keeps its own handlers out.
class SignalRoute {
 public:
  SignalRoute();
  ~SignalRoute();
  SignalRoute(const SignalRoute&) = delete;
  SignalRoute& operator=(const SignalRoute&) = delete;

  int read_fd() const { return fds_[0]; }
  // The next signal that came, if any; never waits.
  std::optional<int> next();

 private:
  std::array<int, 2> fds_{-1, -1};
  std::array<struct sigaction, kRoutedSignals.size()> previous_{};
};

// A second ending signal that comes before the program has acted on the
// first (it is stuck somewhere that does not wait for signals) gives the
// terminal back from the handler itself, with only calls that are safe there:
// the terminal's modes as they were before curses, and `bytes` that leave
// curses' screen and modes; then the program ends by the signal. Armed while
// curses has the terminal.
void arm_emergency_restore(const termios& modes, std::string_view bytes);
void disarm_emergency_restore();

// The process group of the print job running now (0: none). A job is
// ended with its report, and so with every ending that unwinds; the endings
// that do not (the emergency exit above, a fatal error) end its group
// themselves, so that no print job outlives the program.
void note_print_job_group(pid_t group);
// Ends the print job's group now, if there is one; safe in a signal handler.
void end_print_job_group();

// Ends the program by the signal, as if it had not been caught. The
// terminal must have been given back already.
[[noreturn]] void end_by_default_action(int sig);

// Stops the process as Ctrl-Z does by default; returns when it is continued.
void stop_until_continued();

// Ends curses mode. The shell may have taken the terminal already (the rest
// of the job stopped first, or the program is ending in the background);
// setting the terminal back must not stop the program there with SIGTTOU.
void end_curses();

// A fatal error that escapes everything still gives the terminal back.
[[noreturn]] void restore_and_terminate();

}  // namespace forkwise
