// A program's whole run on a platform of fakes: the terminal is given back
// on every way out, before anything is said, and a failed hand-off ends
// with its message.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/platform.h"
#include "support/scripted.h"

namespace forkwise {
namespace {

// What happened to the terminal and the launcher, in order, and what had
// been said on the error stream at each step.
struct Log {
  std::vector<std::string> steps;
  std::ostringstream errors;
  // The error stream is looked at when the step happens, not at the end. A restore that came after
  // a message would be logged as "restore (after a message)" and fail the exact comparison of
  // steps in the tests.
  void add(const std::string& step) {
    steps.push_back(errors.str().empty() ? step : step + " (after a message)");
  }
};

class LoggedTerminal : public ScriptedTerminal {
 public:
  LoggedTerminal(VirtualClock& clock, Log& log) : ScriptedTerminal(clock), log_(log) {}
  void restore() override { log_.add("restore"); }
  void prepare_hand_off() override { log_.add("prepare hand-off"); }

 private:
  Log& log_;
};

// Its start gives back an error text at once, so a hand-off tried through it fails and control
// returns to run_in_terminal. That text is the reason expected in the message.
class LoggedLauncher : public FakeLauncher {
 public:
  explicit LoggedLauncher(Log& log) : log_(log) {}
  std::string start(std::string_view program) override {
    log_.add("start " + std::string(program));
    return "Exec format error";
  }

 private:
  Log& log_;
};

// The log and the clock are declared before the platform because its parts refer to them: they are
// built first and destroyed last. open_terminal also keeps a pointer to this object, which
// therefore has to stay where it was built.
struct FakePlatform {
  Log log;
  VirtualClock clock;
  bool terminal_missing = false;
  Platform platform{
      .open_terminal = [this]() -> std::unique_ptr<Terminal> {
        log.add("open");
        // The flag is read when the terminal is opened, so a test can set it after building the
        // fake. "open" is logged before the throw and is then the only step.
        if (terminal_missing) throw NoTerminal("standard input and output must be a terminal");
        return std::make_unique<LoggedTerminal>(clock, log);
      },
      .clock = std::make_unique<VirtualClock>(),
      .files = make_posix_file_system(),
      .printer = [](const DeviceWaits&) -> PrinterSinkFactory {
        return []() -> std::unique_ptr<PrinterSink> { return std::make_unique<MemoryPrinterSink>(); };
      },
      .launcher = std::make_unique<LoggedLauncher>(log),
      .errors = &log.errors,
  };

  int run(const ProgramBody& body) { return run_in_terminal(platform, body); }
};

TEST(RunInTerminal, AnExitGivesTheTerminalBackAndReturnsItsCode) {
  FakePlatform fake;
  EXPECT_EQ(fake.run([](Console& console) { return console.end_program(Exit{3}); }), 3);
  EXPECT_EQ(fake.log.steps, (std::vector<std::string>{"open", "restore"}));
  EXPECT_EQ(fake.log.errors.str(), "");
}

TEST(RunInTerminal, AFailedHandOffRestoresThenSaysWhy) {
  FakePlatform fake;
  EXPECT_EQ(fake.run([](Console&) -> Ending { return RunProgram{"forkinfo"}; }), 1);
  // The order is the point: the terminal is prepared before the launcher starts the program, and
  // restored once the start has failed. The plain "restore" shows that nothing had been said by
  // then.
  EXPECT_EQ(fake.log.steps,
            (std::vector<std::string>{"open", "prepare hand-off", "start forkinfo", "restore"}));
  // The search begins at the colon, which leaves open what the message has in front of it.
  EXPECT_NE(fake.log.errors.str().find(": cannot start forkinfo: Exec format error\n"), std::string::npos)
      << fake.log.errors.str();
}

TEST(RunInTerminal, AStopFromDeepInsideEndsWithItsCode) {
  FakePlatform fake;
  // The body has no return statement: stop_program must leave it without coming back, and its 5
  // still becomes the result of the run.
  EXPECT_EQ(fake.run([](Console& console) -> Ending { console.stop_program(5); }), 5);
  EXPECT_EQ(fake.log.steps, (std::vector<std::string>{"open", "restore"}));
}

TEST(RunInTerminal, AFatalErrorRestoresThenSaysWhat) {
  FakePlatform fake;
  // An exception out of the body gives 70, apart from the 1 of a failed hand-off or a missing
  // terminal.
  EXPECT_EQ(fake.run([](Console&) -> Ending { throw std::runtime_error("the disk caught fire"); }), 70);
  EXPECT_EQ(fake.log.steps, (std::vector<std::string>{"open", "restore"}));
  EXPECT_NE(fake.log.errors.str().find(": fatal error: the disk caught fire\n"), std::string::npos)
      << fake.log.errors.str();
}

TEST(RunInTerminal, NoTerminalSaysSoAndRunsNothing) {
  FakePlatform fake;
  fake.terminal_missing = true;
  bool ran = false;
  // The body would end with 0, so the expected 1 can't come from it, and the flag shows whether it
  // was entered at all.
  EXPECT_EQ(fake.run([&ran](Console&) -> Ending {
    ran = true;
    return Exit{0};
  }),
            1);
  EXPECT_FALSE(ran);
  EXPECT_EQ(fake.log.steps, (std::vector<std::string>{"open"}));
  EXPECT_NE(fake.log.errors.str().find(": standard input and output must be a terminal\n"),
            std::string::npos);
  // NoTerminal is an expected ending with its own message, so it must not be worded like the fatal
  // error of an exception from the body.
  EXPECT_EQ(fake.log.errors.str().find("fatal"), std::string::npos);
}

}  // namespace
}  // namespace forkwise
