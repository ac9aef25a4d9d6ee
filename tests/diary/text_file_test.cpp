#include "diary/text_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "diary/food_diary.h"
#include "support/temp_folder.h"

namespace forkwise {
namespace {

constexpr std::string_view kHeader = "# header\n";
const std::string kOld = "# header\nfirst\nsecond\n";

// The real calls, but the one named fails with the error given (a write
// can also stop short), as a full disk or a failing device makes it.
class FailingCalls : public FileCalls {
 public:
  enum class Call { kNone, kOpen, kWrite, kShortWrite, kFsync, kLink, kRename };
  FailingCalls(Call fail, int error) : fail_(fail), error_(error) {}
  int open(const std::string& path, int flags, mode_t mode) override {
    if (fail_ == Call::kOpen) return failure();
    return FileCalls::open(path, flags, mode);
  }
  ssize_t write(int fd, const char* bytes, std::size_t size) override {
    if (fail_ == Call::kWrite) return failure();
    if (fail_ == Call::kShortWrite) return FileCalls::write(fd, bytes, size / 2);
    // Whoever writes must hold the lock that another copy waits for.
    if (!locked_path.empty()) {
      const int other = ::open(locked_path.c_str(), O_RDONLY);
      lock_was_held = ::flock(other, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
      ::close(other);
    }
    return FileCalls::write(fd, bytes, size);
  }
  int fsync(int fd) override {
    if (fail_ == Call::kFsync) return failure();
    ++fsyncs;
    return FileCalls::fsync(fd);
  }
  int link(const std::string& from, const std::string& to) override {
    if (fail_ == Call::kLink) return failure();
    return FileCalls::link(from, to);
  }
  int rename(const std::string& from, const std::string& to) override {
    if (fail_ == Call::kRename) return failure();
    return FileCalls::rename(from, to);
  }
  std::string locked_path;
  bool lock_was_held = false;
  int fsyncs = 0;

 private:
  int failure() const {
    errno = error_;
    return -1;
  }
  Call fail_;
  int error_;
};
using Call = FailingCalls::Call;

class TextFileTest : public ::testing::Test, protected testing::TempFolder {
 protected:
  TextFileTest() : TempFolder("text_file") {}
  std::string path() const { return TempFolder::path("FORKDIARY"); }
  std::string contents(const std::string& name = "FORKDIARY") const { return TempFolder::contents(name); }
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& item : std::filesystem::directory_iterator(folder()))
      found.push_back(item.path().filename());
    std::sort(found.begin(), found.end());
    return found;
  }
};

TEST_F(TextFileTest, AppendAddsWholeLinesUnderTheLockAndFlushesThem) {
  FailingCalls calls(Call::kNone, 0);
  calls.locked_path = path();
  TextFile file(path(), &calls);
  ASSERT_EQ(file.read().status, TextRead::Status::kMissing);
  EXPECT_TRUE(file.append("first\n", kHeader).ok);
  EXPECT_TRUE(calls.lock_was_held);
  EXPECT_GE(calls.fsyncs, 1);
  EXPECT_TRUE(file.append("second\n", kHeader).ok);
  EXPECT_EQ(contents(), kOld);
  const TextRead read = file.read();
  EXPECT_EQ(read.status, TextRead::Status::kRead);
  EXPECT_EQ(read.text, kOld);
}

TEST_F(TextFileTest, AppendAfterATornLastLineStartsALineOfItsOwn) {
  write("# header\nfirst\nsec", "FORKDIARY");
  EXPECT_TRUE(TextFile(path()).append("third\n", kHeader).ok);
  EXPECT_EQ(contents(), "# header\nfirst\nsec\nthird\n");
}

TEST_F(TextFileTest, AFailedAppendLeavesTheFileAsItWasAndSaysWhy) {
  struct Case {
    Call call;
    int error;
    std::string message;
  };
  const std::vector<Case> cases = {
      {Call::kOpen, EACCES, "FORKDIARY was not written: Permission denied."},
      {Call::kWrite, ENOSPC, "FORKDIARY was not written: No space left on device."},
      {Call::kShortWrite, 0, "FORKDIARY was not written: only 3 of 6 bytes reached the disk."},
      {Call::kFsync, EIO, "FORKDIARY was not written: Input/output error."},
  };
  for (const bool missing : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(static_cast<int>(c.call)) + (missing ? " missing" : " there"));
      std::filesystem::remove(path());
      if (!missing) write(kOld, "FORKDIARY");
      FailingCalls calls(c.call, c.error);
      const TextWrite result = TextFile(path(), &calls).append("third\n", missing ? "# h\n" : kHeader);
      EXPECT_FALSE(result.ok);
      EXPECT_EQ(result.message, missing && c.call == Call::kShortWrite
                                    ? "FORKDIARY was not written: only 5 of 10 bytes reached the disk."
                                    : c.message);
      EXPECT_EQ(exists("FORKDIARY"), !missing);
      if (!missing) {
        EXPECT_EQ(contents(), kOld);
      }
    }
  }
}

// A crash in the middle of the write leaves a torn last line: the next
// load skips it with a note, and the next append starts a line of its own.
TEST_F(TextFileTest, ALineTornByACrashIsSkippedAndTheNextAppendIsWhole) {
  struct Crash {};
  class CrashingCalls : public FileCalls {
   public:
    ssize_t write(int fd, const char* bytes, std::size_t size) override {
      FileCalls::write(fd, bytes, size / 2);
      throw Crash{};
    }
  } crashing;
  DiaryEntry entry;
  entry.date = *parse_date("2026-12-20");
  entry.meal = "Lunch";
  entry.food.name = "bread          ";
  entry.food.unit = "1 sl ";
  entry.food.quantity_text = "2";
  const std::string line = diary_line(entry);
  ASSERT_TRUE(TextFile(path()).append(line, diary_header_line()).ok);
  EXPECT_THROW(TextFile(path(), &crashing).append(line, diary_header_line()), Crash);
  const DiaryRead torn = read_diary(contents());
  EXPECT_EQ(torn.entries.size(), 1u);
  ASSERT_EQ(torn.skipped.size(), 1u);
  EXPECT_EQ(torn.skipped[0].line, 3);

  ASSERT_TRUE(TextFile(path()).append(line, diary_header_line()).ok);
  const DiaryRead after = read_diary(contents());
  EXPECT_EQ(after.entries.size(), 2u);
  ASSERT_EQ(after.skipped.size(), 1u);
  EXPECT_EQ(after.skipped[0].text.rfind("Line 3 of FORKDIARY is skipped", 0), 0u);
}

TEST_F(TextFileTest, WhatStandsInThePlaceOfTheFileIsNeverWrittenThroughOrMade) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"folder", [](const std::string& p) { std::filesystem::create_directory(p); },
       "FORKDIARY was not written: it is a folder, not a file."},
      {"fifo", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); },
       "FORKDIARY was not written: it is not a regular file."},
      {"dangling link", [](const std::string& p) { std::filesystem::create_symlink(p + ".gone", p); },
       "FORKDIARY was not written: it is a link to a file that is not there."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(path());
    c.make(path());
    const std::vector<std::string> before = names();
    const TextWrite result = TextFile(path()).append("third\n", kHeader);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, c.message);
    EXPECT_EQ(names(), before);
  }
  // A link to a diary kept elsewhere is written through, as FORKBASE's is.
  std::filesystem::remove_all(path());
  write(kOld, "kept");
  std::filesystem::create_symlink(TempFolder::path("kept"), path());
  EXPECT_TRUE(TextFile(path()).append("third\n", kHeader).ok);
  EXPECT_EQ(contents("kept"), kOld + "third\n");
}

TEST_F(TextFileTest, AFolderThatCannotBeWrittenIsSaidAndNothingIsMade) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  std::filesystem::permissions(folder(),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_EQ(TextFile(path()).append("first\n", kHeader).message,
            "FORKDIARY was not written: Permission denied.");
  EXPECT_EQ(TextFile(path()).create("plan\n").message, "FORKDIARY was not made: Permission denied.");
  std::filesystem::permissions(folder(), std::filesystem::perms::owner_all);
  EXPECT_TRUE(names().empty());
}

TEST_F(TextFileTest, CreateMakesTheWholeFileOrNothingAndNeverReplacesOne) {
  for (const Call call : {Call::kOpen, Call::kWrite, Call::kFsync, Call::kLink}) {
    FailingCalls calls(call, ENOSPC);
    const TextWrite result = TextFile(path(), &calls).create("plan\n");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "FORKDIARY was not made: No space left on device.");
    EXPECT_TRUE(names().empty()) << static_cast<int>(call);
  }
  EXPECT_TRUE(TextFile(path()).create("plan\n").ok);
  EXPECT_EQ(contents(), "plan\n");
  EXPECT_EQ(TextFile(path()).create("other\n").message, "FORKDIARY was not made: there is one already.");
  EXPECT_EQ(contents(), "plan\n");
  EXPECT_EQ(names(), std::vector<std::string>{"FORKDIARY"});
}

TEST_F(TextFileTest, ReplaceKeepsTheOldFileAsTheBackupAndLinesAddedMeanwhile) {
  write(kOld + "added\n", "FORKDIARY");
  EXPECT_TRUE(TextFile(path()).replace(kOld, "# header\nfirst\n").ok);
  EXPECT_EQ(contents(), "# header\nfirst\nadded\n");
  EXPECT_EQ(contents("FORKDIARY.BAK"), kOld + "added\n");
  for (const Call call : {Call::kWrite, Call::kFsync, Call::kLink, Call::kRename}) {
    FailingCalls calls(call, EIO);
    const TextWrite result = TextFile(path(), &calls).replace("# header\n", "# new\n");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "FORKDIARY was not written: Input/output error.") << static_cast<int>(call);
    EXPECT_EQ(contents(), "# header\nfirst\nadded\n");
  }
}

}  // namespace
}  // namespace forkwise
