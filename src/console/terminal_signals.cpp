#include "console/terminal_signals.h"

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

extern "C" void forward_signal(int sig) {
  const int saved_errno = errno;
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
  for (std::size_t i = 0; i < kRoutedSignals.size(); ++i) {
    struct sigaction action {};
    action.sa_handler = forward_signal;
    sigemptyset(&action.sa_mask);
    // Without SA_RESTART a waiting poll() returns at once. An ending
    // signal resets to the default: a second Ctrl-C ends a program that is
    // busy elsewhere and never got to act on the first.
    action.sa_flags = is_ending_signal(kRoutedSignals[i]) ? SA_RESETHAND : 0;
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
