#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/printer.h"
#include "support/failing_files.h"

namespace forkwise {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream out;
  out << in.rdbuf();
  return out.str();
}

// Whether a process of that id still runs (a zombie counts as ended).
bool running(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(stat, text);
  const auto close = text.rfind(')');
  return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z';
}

// Whether it has ended within a moment: a killed process is gone a little
// after the kill, not at once.
bool ends_soon(pid_t pid) {
  if (pid <= 0) return false;  // it never said its id
  for (int i = 0; i < 200 && running(pid); ++i) ::usleep(10000);
  return !running(pid);
}

struct SignalCame {};

// Each test works in a fresh folder of its own, which is also the current
// folder (the default destination is relative to it). The device timeout is
// short, so the tests of a destination that hangs take a moment only.
class PrinterSinks : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "forkprn-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    previous_ = fs::current_path();
    fs::current_path(folder_);
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }

  DeviceWaits waits(milliseconds timeout = milliseconds(300)) {
    return DeviceWaits{*clock_, timeout, -1, {}};
  }

  // Prints each report (a list of pieces, flushed after each) as a job of
  // its own and returns the fault, if any.
  std::optional<PrinterFaultKind> print_reports(std::string_view setting,
                                                const std::vector<std::vector<std::string>>& reports,
                                                const std::vector<std::string>& protected_files = {}) {
    try {
      const auto open = printer_sink_for(setting, waits(), protected_files);
      for (const auto& report : reports) {
        const auto sink = open();
        for (const auto& piece : report) {
          sink->write(piece);
          sink->flush();
        }
        sink->finish();
      }
    } catch (const PrinterError& error) {
      return error.kind();
    }
    return std::nullopt;
  }

  std::optional<PrinterFaultKind> print(std::string_view setting, const std::vector<std::string>& pieces) {
    return print_reports(setting, {pieces});
  }

  pid_t pid_in(const std::string& file) {
    std::ifstream in(folder_ / file);
    pid_t pid = 0;
    in >> pid;
    return pid;
  }

  std::unique_ptr<Clock> clock_ = make_system_clock();
  fs::path folder_;
  fs::path previous_;
};

TEST_F(PrinterSinks, DefaultFileIsAppendedInTheCurrentFolder) {
  { std::ofstream(folder_ / "FORKPRN") << "old\r\n"; }
  EXPECT_EQ(print("", {"one\r\n", "two"}), std::nullopt);
  EXPECT_EQ(print("", {"\r\nthree"}), std::nullopt);
  EXPECT_EQ(read_all(folder_ / "FORKPRN"), "old\r\none\r\ntwo\r\nthree");
}

TEST_F(PrinterSinks, NamedFileIsCreatedThenAppended) {
  const auto path = (folder_ / "report.prn").string();
  EXPECT_EQ(print(path, {"first "}), std::nullopt);
  EXPECT_EQ(print(path, {"second"}), std::nullopt);
  EXPECT_EQ(read_all(path), "first second");
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::owner_write, fs::perms::owner_write);
}

TEST_F(PrinterSinks, CommandReceivesEveryByte) {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  // More than a pipe holds, so the writer has to wait for the reader.
  std::string big;
  for (int i = 0; i < 1000; ++i) big += bytes;
  const auto target = folder_ / "out";
  EXPECT_EQ(print("|cat > '" + target.string() + "'", {bytes, big}), std::nullopt);
  // Finishing waited for the command, so the file is complete.
  EXPECT_EQ(read_all(target), bytes + big);
}

TEST_F(PrinterSinks, EachReportIsOneRunOfTheCommandThatEndsWithItsInput) {
  // The command marks its own end: each report is followed by its mark only
  // when its input was closed at the end of that report.
  EXPECT_EQ(print_reports("|cat >> jobs; echo '<end>' >> jobs", {{"first", " report"}, {"second"}}),
            std::nullopt);
  EXPECT_EQ(read_all(folder_ / "jobs"), "first report<end>\nsecond<end>\n");
}

// The fault's reason is what the person reads to mend the printer: how the
// command ended, after the last line it wrote on its standard error.
TEST_F(PrinterSinks, CommandThatFailsOrHangsIsAFaultWithItsReason) {
  struct Case {
    const char* command;
    PrinterFaultKind fault;
    const char* reason;
  };
  const std::array<Case, 7> cases{{
      {"|false", PrinterFaultKind::kFault, "exit status 1"},
      {"|cat > /dev/null; exit 3", PrinterFaultKind::kFault, "exit status 3"},
      {"|cat > /dev/null; echo 'lp: no default destination\n' >&2; exit 1", PrinterFaultKind::kFault,
       "lp: no default destination (exit status 1)"},
      // cannot be started: the shell says so (on a search path of folders
      // anyone may look in, or a folder closed to the user is said instead)
      {"|PATH=/usr/bin:/bin no-such-print-command -o raw", PrinterFaultKind::kFault,
       "sh: 1: no-such-print-command: not found (exit status 127)"},
      {"|kill -KILL $$", PrinterFaultKind::kFault, "ended by signal 9"},
      {"|sleep 100", PrinterFaultKind::kTimeout, "did not finish in 1 second"},  // never ends
      {"|cat > /dev/null; sleep 100", PrinterFaultKind::kTimeout, "did not finish in 1 second"},
  }};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    try {
      const auto sink = printer_sink_for(c.command, waits())();
      sink->write("a short report\r\n");
      sink->finish();
      ADD_FAILURE() << "printed";
    } catch (const PrinterError& error) {
      EXPECT_EQ(error.kind(), c.fault);
      EXPECT_STREQ(error.what(), c.reason);
    }
  }
}

TEST_F(PrinterSinks, CommandThatEndsAtOnceIsAFaultNotADeath) {
  // Enough that the pipe is full long before the writing ends.
  const std::string page(1 << 20, 'x');
  EXPECT_EQ(print("|exit 0", {page}), PrinterFaultKind::kFault);
  // SIGPIPE was neither left pending nor its handling changed.
  sigset_t pending;
  sigpending(&pending);
  EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
  struct sigaction current {};
  sigaction(SIGPIPE, nullptr, &current);
  EXPECT_EQ(current.sa_handler, SIG_DFL);
}

TEST_F(PrinterSinks, CommandThatTimesOutLeavesNothingRunning) {
  // The command and a process it started in the background both hang.
  const std::vector<std::string> commands = {
      "|echo $$ > shell; sleep 100 & echo $! > helper; wait",  // ends at the report's end
      "|echo $$ > shell; sleep 100 & echo $! > helper; sleep 100 < /dev/null",
  };
  const std::string page(1 << 20, 'x');  // fills the pipe: the write times out
  EXPECT_EQ(print(commands[0], {"report"}), PrinterFaultKind::kTimeout);
  for (const char* file : {"shell", "helper"}) EXPECT_TRUE(ends_soon(pid_in(file))) << file;
  EXPECT_EQ(print(commands[1], {page}), PrinterFaultKind::kTimeout);
  for (const char* file : {"shell", "helper"}) EXPECT_TRUE(ends_soon(pid_in(file))) << file;
}

TEST_F(PrinterSinks, UnfinishedJobIsEndedWhenDropped) {
  {
    const auto sink = printer_sink_for("|echo $$ > shell; exec sleep 100", waits(milliseconds(60000)))();
    sink->write("half a report");
    while (pid_in("shell") == 0) ::usleep(1000);
  }
  EXPECT_TRUE(ends_soon(pid_in("shell")));
}

TEST_F(PrinterSinks, DestinationsThatCannotBeOpenedAreUnavailable) {
  const std::vector<std::string> settings = {
      "/nonexistent/dir/x", (folder_ / "no-such-folder" / "x").string(),
      "/dev/no-such-printer",  // a missing device is not made as a file
      folder_.string(),        // a folder
  };
  for (const auto& setting : settings) {
    EXPECT_EQ(print(setting, {"x"}), PrinterFaultKind::kUnavailable) << setting;
  }
  EXPECT_FALSE(fs::exists("/dev/no-such-printer"));
}

TEST_F(PrinterSinks, ProtectedFileIsNeverADestinationByAnyName) {
  const std::string database(36 * 3, 'r');
  { std::ofstream(folder_ / "FORKBASE") << database; }
  fs::create_directory(folder_ / "sub");
  fs::create_symlink(folder_ / "FORKBASE", folder_ / "link");
  fs::create_hard_link(folder_ / "FORKBASE", folder_ / "sub" / "hard");
  const std::vector<std::string> names = {
      "FORKBASE", "./FORKBASE", (folder_ / "FORKBASE").string(), "sub/../FORKBASE", "link", "sub/hard",
  };
  for (const auto& name : names) {
    EXPECT_EQ(print_reports(name, {{"report"}}, {"FORKBASE"}), PrinterFaultKind::kUnavailable) << name;
  }
  // FORKPRN made a link to it is refused too; any other file is printed to.
  fs::create_symlink("FORKBASE", folder_ / "FORKPRN");
  EXPECT_EQ(print_reports("", {{"report"}}, {"FORKBASE"}), PrinterFaultKind::kUnavailable);
  EXPECT_EQ(print_reports("other", {{"report"}}, {"FORKBASE"}), std::nullopt);
  EXPECT_EQ(read_all(folder_ / "FORKBASE"), database);
}

TEST_F(PrinterSinks, FullDeviceIsOutOfPaper) {
  EXPECT_EQ(print("/dev/full", {"report"}), PrinterFaultKind::kOutOfPaper);
}

// The printer's file written through the file system, each of its calls
// failed in turn: the report is a fault, never printed without a word, and
// what was printed before stays in the file.
TEST_F(PrinterSinks, EachFailedCallOfTheFileIsAFault) {
  using testing::FileCall;
  const struct {
    FileCall call;
    int error;
    PrinterFaultKind kind;
  } cases[] = {
      {FileCall::kOpen, EACCES, PrinterFaultKind::kUnavailable},
      {FileCall::kStatus, EIO, PrinterFaultKind::kUnavailable},
      {FileCall::kLock, ENOLCK, PrinterFaultKind::kUnavailable},
      {FileCall::kWrite, ENOSPC, PrinterFaultKind::kOutOfPaper},
      {FileCall::kWrite, EFBIG, PrinterFaultKind::kOutOfPaper},  // a file-size limit, as a full disk
      {FileCall::kWrite, EIO, PrinterFaultKind::kFault},
      {FileCall::kFlush, EIO, PrinterFaultKind::kFault},
      {FileCall::kFlush, EDQUOT, PrinterFaultKind::kOutOfPaper},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(name_of(c.call)) + ": " + std::strerror(c.error));
    std::ofstream(folder_ / "FORKPRN", std::ios::binary) << "earlier";
    testing::FailingFileSystem files;
    files.fail(c.call, c.error);
    std::optional<PrinterFaultKind> fault;
    try {
      const auto sink = printer_sink_for("", waits(), {}, &files)();
      sink->write("report");
      sink->finish();
    } catch (const PrinterError& error) {
      fault = error.kind();
    }
    EXPECT_EQ(fault, c.kind);
    EXPECT_TRUE(files.failed_one());
    // Nothing of the failed report stays after what was printed before.
    EXPECT_EQ(read_all(folder_ / "FORKPRN"), "earlier");
  }
}

// The file is held for the whole of a report: another copy's report waits
// for it, and one held for longer than the device timeout is a fault that
// leaves the file as it was.
TEST_F(PrinterSinks, FileIsHeldForTheWholeReport) {
  std::ofstream(folder_ / "FORKPRN", std::ios::binary) << "earlier";
  {
    const auto sink = printer_sink_for("", waits())();
    sink->write("first");
    const int other = ::open("FORKPRN", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "the report's file was not held";
    ::close(other);
    sink->finish();
  }
  const int holder = ::open("FORKPRN", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  std::optional<PrinterFaultKind> fault;
  try {
    const auto sink = printer_sink_for("", waits(milliseconds(100)))();
    sink->write("second");
    sink->finish();
  } catch (const PrinterError& error) {
    fault = error.kind();
  }
  ::close(holder);
  EXPECT_EQ(fault, PrinterFaultKind::kTimeout);
  EXPECT_EQ(read_all(folder_ / "FORKPRN"), "earlierfirst");
}

// A report that cannot be written whole to the file is taken back out: the
// next report follows the last whole one, not a torn one.
TEST_F(PrinterSinks, TornReportIsTakenBackOutOfTheFile) {
  struct Case {
    const char* label;
    std::function<void(testing::FailingFileSystem&)> fault;
    const char* reason;
  };
  const Case cases[] = {
      {"disk fills in the middle of a write",
       [](testing::FailingFileSystem& files) {
         files.cut_write(4, 2);
         files.fail(testing::FileCall::kWrite, ENOSPC, 3);
       },
       "FORKPRN: No space left on device"},
      {"second piece fails",
       [](testing::FailingFileSystem& files) { files.fail(testing::FileCall::kWrite, EIO, 2); },
       "FORKPRN: Input/output error"},
      {"last flush fails",
       [](testing::FailingFileSystem& files) { files.fail(testing::FileCall::kFlush, EIO, 2); },
       "FORKPRN: Input/output error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::ofstream(folder_ / "FORKPRN", std::ios::binary) << "first report\r\n";
    testing::FailingFileSystem files;
    c.fault(files);
    Printer printer(printer_sink_for("", waits(), {}, &files));
    try {
      printer.line("torn report, its head");
      printer.flush();
      printer.line("and its tail");
      printer.end_report();
      ADD_FAILURE() << "printed";
    } catch (const PrinterError& error) {
      EXPECT_STREQ(error.what(), c.reason);
    }
    EXPECT_EQ(read_all(folder_ / "FORKPRN"), "first report\r\n");
    printer.line("next report");
    printer.end_report();
    EXPECT_EQ(read_all(folder_ / "FORKPRN"), "first report\r\nnext report\r\n");
  }
}

// A report given up by the program (a fault elsewhere, or the program
// leaving in its middle) is taken out too.
TEST_F(PrinterSinks, AbandonedReportIsTakenBackOutOfTheFile) {
  std::ofstream(folder_ / "FORKPRN", std::ios::binary) << "first\r\n";
  Printer printer(printer_sink_for("", waits()));
  printer.line("half");
  printer.flush();
  EXPECT_EQ(read_all(folder_ / "FORKPRN"), "first\r\nhalf\r\n");
  printer.abandon_report();
  EXPECT_EQ(read_all(folder_ / "FORKPRN"), "first\r\n");
}

TEST_F(PrinterSinks, DeviceThatTakesNothingTimesOut) {
  // A FIFO whose reader never reads stands for a printer that is off line.
  const auto fifo = folder_ / "lp";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const std::string page(1 << 20, 'x');
  EXPECT_EQ(print(fifo.string(), {page}), PrinterFaultKind::kTimeout);
  ::close(reader);
}

// A signal for the program ends every wait at once, long before the timeout:
// the program acts on it (an ending signal throws here) in the middle of it.
TEST_F(PrinterSinks, SignalEndsAWaitAtOnce) {
  std::array<int, 2> signal_pipe{};
  ASSERT_EQ(::pipe(signal_pipe.data()), 0);
  const auto fifo = folder_ / "lp";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  DeviceWaits long_waits{*clock_, milliseconds(60000), signal_pipe[0], [] { throw SignalCame{}; }};
  ASSERT_EQ(::write(signal_pipe[1], "x", 1), 1);

  const auto started = std::chrono::steady_clock::now();
  // A device that takes nothing, a command that does not read, one that does not end.
  const auto device = printer_sink_for(fifo.string(), long_waits)();
  EXPECT_THROW(device->write(std::string(1 << 20, 'x')), SignalCame);
  EXPECT_THROW(printer_sink_for("|sleep 100", long_waits)()->write(std::string(1 << 20, 'x')), SignalCame);
  const auto hanging = printer_sink_for("|echo $$ > shell; exec sleep 100", long_waits)();
  EXPECT_THROW(hanging->finish(), SignalCame);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  ::close(reader);
  ::close(signal_pipe[0]);
  ::close(signal_pipe[1]);
}

// The first report after a failing command is not lost without a word: the
// report's end reports the fault.
TEST_F(PrinterSinks, PrinterReportsAFailedJobAtTheReportsEnd) {
  Printer printer(printer_sink_for("|false", waits()));
  printer.line("TOTALS");
  try {
    printer.end_report();
    ADD_FAILURE() << "no fault";
  } catch (const PrinterError& error) {
    EXPECT_EQ(error.kind(), PrinterFaultKind::kFault);
  }
  // Nothing printed since: nothing to end, no job started.
  EXPECT_NO_THROW(printer.end_report());
}

}  // namespace
}  // namespace forkwise
