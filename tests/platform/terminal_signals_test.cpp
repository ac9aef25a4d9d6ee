#include "platform/terminal_signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>

namespace forkwise {
namespace {

// The second of two ending signals that the program has not acted on gives
// the terminal back from the handler itself: a program stuck where it does
// not look for signals must not leave the terminal in curses' modes. Runs in
// a child process on a pseudo-terminal of its own.
TEST(TerminalSignals, SecondEndingSignalGivesTheTerminalBackAndEnds) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const std::string slave_name = ::ptsname(master);
  // Held open here too, so the modes can be read after the child has gone.
  const int slave = ::open(slave_name.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  termios shell_modes{};
  ASSERT_EQ(::tcgetattr(slave, &shell_modes), 0);

  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    ASSERT_EQ(::tcsetattr(slave, TCSANOW, &shell_modes), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::dup2(slave, STDIN_FILENO);
      ::dup2(slave, STDOUT_FILENO);
      SignalRoute route;
      termios program_modes = shell_modes;
      ::cfmakeraw(&program_modes);
      ::tcsetattr(STDIN_FILENO, TCSANOW, &program_modes);
      arm_emergency_restore(shell_modes, "<restored>");
      ::raise(sig);  // only noted: the program would act on it at its next wait
      ::raise(sig);  // the program is stuck: the handler gives the terminal back
      ::_exit(0);    // not reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "signal " << sig << ", status " << status;
    char bytes[64] = {};
    const ssize_t got = ::read(master, bytes, sizeof bytes - 1);
    EXPECT_EQ(std::string(bytes, got > 0 ? static_cast<std::size_t>(got) : 0), "<restored>") << sig;
    termios after{};
    ASSERT_EQ(::tcgetattr(slave, &after), 0);
    EXPECT_EQ(after.c_lflag, shell_modes.c_lflag) << sig;
  }
  ::close(slave);
  ::close(master);
}

}  // namespace
}  // namespace forkwise
