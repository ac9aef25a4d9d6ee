#include "platform/terminal_signals.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

namespace forkwise {
namespace {

// The write end of the pipe that carries signal numbers from the handler to
// the program. A C signal handler has no other way to reach the terminal
// object, and doing the work in the handler (ncurses calls) is not safe;
// a pipe also wakes the poll() the program waits in, so no signal is missed
// between a check and the wait.
volatile std::sig_atomic_t signal_pipe_write = -1;

// What the handler needs to give the terminal back on its own (see
// arm_emergency_restore); for the same reason as above it has to be here.
struct EmergencyRestore {
  termios modes{};
  std::array<char, 256> bytes{};
  std::size_t length = 0;
};
EmergencyRestore emergency_restore;
volatile std::sig_atomic_t emergency_armed = 0;
volatile std::sig_atomic_t ending_signals_seen = 0;
// The print job's process group, for the same reason: the emergency exit
// ends it from the handler.
volatile std::sig_atomic_t print_job_group = 0;

extern "C" void forward_signal(int sig) {
  const int saved_errno = errno;
  if (is_ending_signal(sig)) {
    const bool again = ending_signals_seen != 0;
    ending_signals_seen = 1;
    if (again && emergency_armed != 0) {
      [[maybe_unused]] const ssize_t ignored =
          ::write(STDOUT_FILENO, emergency_restore.bytes.data(), emergency_restore.length);
      ::tcsetattr(STDIN_FILENO, TCSANOW, &emergency_restore.modes);
      end_print_job_group();
      ::signal(sig, SIG_DFL);
      ::raise(sig);
    }
  }
  const int fd = signal_pipe_write;
  if (fd >= 0) {
    const auto byte = static_cast<unsigned char>(sig);
    [[maybe_unused]] const ssize_t ignored = ::write(fd, &byte, 1);
  }
  errno = saved_errno;
}

}  // namespace

bool is_ending_signal(int sig) {
  return std::find(kEndingSignals.begin(), kEndingSignals.end(), sig) != kEndingSignals.end();
}

SignalRoute::SignalRoute() {
  if (::pipe2(fds_.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::runtime_error(std::string("cannot create a pipe: ") + std::strerror(errno));
  }
  signal_pipe_write = fds_[1];
  ending_signals_seen = 0;
  for (std::size_t i = 0; i < kRoutedSignals.size(); ++i) {
    struct sigaction action {};
    action.sa_handler = forward_signal;
    // One handler at a time, so the count of ending signals is exact.
    sigemptyset(&action.sa_mask);
    for (const int sig : kEndingSignals) sigaddset(&action.sa_mask, sig);
    // Without SA_RESTART a waiting poll() returns at once.
    action.sa_flags = 0;
    sigaction(kRoutedSignals[i], &action, &previous_[i]);
  }
}

SignalRoute::~SignalRoute() {
  for (std::size_t i = 0; i < kRoutedSignals.size(); ++i)
    sigaction(kRoutedSignals[i], &previous_[i], nullptr);
  signal_pipe_write = -1;
  ::close(fds_[0]);
  ::close(fds_[1]);
}

std::optional<int> SignalRoute::next() {
  unsigned char byte = 0;
  if (::read(fds_[0], &byte, 1) == 1) return byte;
  return std::nullopt;
}

void arm_emergency_restore(const termios& modes, std::string_view bytes) {
  emergency_armed = 0;
  emergency_restore.modes = modes;
  emergency_restore.length = std::min(bytes.size(), emergency_restore.bytes.size());
  std::copy_n(bytes.begin(), emergency_restore.length, emergency_restore.bytes.begin());
  emergency_armed = 1;
}

void disarm_emergency_restore() { emergency_armed = 0; }

void note_print_job_group(pid_t group) { print_job_group = static_cast<std::sig_atomic_t>(group); }

void end_print_job_group() {
  const pid_t group = print_job_group;
  if (group > 0) ::kill(-group, SIGKILL);
}

void end_by_default_action(int sig) {
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  std::_Exit(128 + sig);
}

void stop_until_continued() {
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction ours {};
  sigaction(SIGTSTP, &stop, &ours);
  raise(SIGTSTP);  // the process stops here until continued
  sigaction(SIGTSTP, &ours, nullptr);
}

void end_curses() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction previous {};
  sigaction(SIGTTOU, &ignore, &previous);
  endwin();
  sigaction(SIGTTOU, &previous, nullptr);
}

void restore_and_terminate() {
  end_print_job_group();
  endwin();
  if (const auto error = std::current_exception()) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: fatal error: %s\n", program_invocation_short_name, e.what());
    } catch (...) {
      std::fprintf(stderr, "%s: fatal error\n", program_invocation_short_name);
    }
  }
  std::abort();
}

}  // namespace forkwise
