#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/printer.h"

namespace forkwise {
namespace {

namespace fs = std::filesystem;

std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream out;
  out << in.rdbuf();
  return out.str();
}

// Each test works in a fresh folder of its own, which is also the current
// folder (the default destination is relative to it).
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

  // Writes every text, flushing after each, and returns the fault, if any.
  static std::optional<PrinterFaultKind> print(std::string_view setting,
                                               const std::vector<std::string>& texts) {
    try {
      auto sink = printer_sink_for(setting)();
      for (const auto& text : texts) {
        sink->write(text);
        sink->flush();
      }
    } catch (const PrinterError& error) {
      return error.kind();
    }
    return std::nullopt;
  }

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
  // Closing the sink waited for the command, so the file is complete.
  EXPECT_EQ(read_all(target), bytes + big);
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

TEST_F(PrinterSinks, FullDeviceIsOutOfPaper) {
  EXPECT_EQ(print("/dev/full", {"report"}), PrinterFaultKind::kOutOfPaper);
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

}  // namespace
}  // namespace forkwise
