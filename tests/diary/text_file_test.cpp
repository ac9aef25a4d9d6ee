#include "diary/text_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "diary/food_diary.h"
#include "support/failing_files.h"
#include "support/temp_folder.h"

namespace forkwise {
namespace {

constexpr std::string_view kHeader = "# header\n";
// Also what two appends to a missing file must produce: the header once, then each line.
const std::string kOld = "# header\nfirst\nsecond\n";

using testing::FailingFileSystem;
using testing::FileCall;

// Gives each test a folder of its own, with FORKDIARY as the file under test and the default for
// contents().
class TextFileTest : public ::testing::Test, protected testing::TempFolder {
 protected:
  TextFileTest() : TempFolder("text_file") {}
  std::string path() const { return TempFolder::path("FORKDIARY"); }
  std::string contents(const std::string& name = "FORKDIARY") const { return TempFolder::contents(name); }
  // Lists the whole folder so that a leftover temporary file shows up. Sorted, because a directory
  // iterator gives no fixed order.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& item : std::filesystem::directory_iterator(folder()))
      found.push_back(item.path().filename());
    std::sort(found.begin(), found.end());
    return found;
  }
};

TEST_F(TextFileTest, AppendAddsWholeLinesUnderTheLockAndFlushesThem) {
  FailingFileSystem files;
  bool lock_held_for_every_write = true;
  files.before_call = [&](FileCall call) {
    if (call != FileCall::kWrite) return;
    // Another copy asking for the lock while the lines are written gets none.
    const int other = ::open(path().c_str(), O_RDONLY);
    // A flock belongs to the open file, not to the process, so this second descriptor is refused
    // just as another program's would be. LOCK_NB makes it fail at once; a waiting request would
    // hang the test, as the holder is this same thread. Once false, the flag stays false.
    lock_held_for_every_write = lock_held_for_every_write && ::flock(other, LOCK_EX | LOCK_NB) != 0;
    ::close(other);
  };
  TextFile file(path(), &files);
  ASSERT_EQ(file.read().status, TextRead::Status::kMissing);
  EXPECT_TRUE(file.append("first\n", kHeader).ok);
  EXPECT_TRUE(file.append("second\n", kHeader).ok);
  EXPECT_TRUE(lock_held_for_every_write);
  const std::vector<FileCall> kinds = files.kinds();
  const auto write = std::find(kinds.begin(), kinds.end(), FileCall::kWrite);
  ASSERT_NE(write, kinds.end());
  // The search starts at the first write, so a flush made before it does not count.
  EXPECT_NE(std::find(write, kinds.end(), FileCall::kFlush), kinds.end())
      << "the lines are flushed after the write";
  EXPECT_EQ(contents(), kOld);
  const TextRead read = file.read();
  EXPECT_EQ(read.status, TextRead::Status::kRead);
  EXPECT_EQ(read.text, kOld);
}

TEST_F(TextFileTest, AppendAfterATornLastLineStartsALineOfItsOwn) {
  write("# header\nfirst\nsec", "FORKDIARY");
  EXPECT_TRUE(TextFile(path()).append("third\n", kHeader).ok);
  // The torn "sec" is kept and closed with a newline; without that the new line would run on as
  // "secthird".
  EXPECT_EQ(contents(), "# header\nfirst\nsec\nthird\n");
}

// Every call of an append made to fail in turn, to a diary that is there and
// to one that is not: either the lines are there, whole, or the file is as it
// was and the failure is said. A flush that fails is never a success.
TEST_F(TextFileTest, EachFailedCallOfAnAppendLeavesTheFileAsItWasAndIsSaid) {
  for (const bool missing : {false, true}) {
    std::filesystem::remove(path());
    if (!missing) write(kOld, "FORKDIARY");
    FailingFileSystem counting;
    ASSERT_TRUE(TextFile(path(), &counting).append("third\n", kHeader).ok);
    const std::size_t count = counting.calls().size();
    for (std::size_t number = 1; number <= count + 1; ++number) {
      SCOPED_TRACE((missing ? "missing, call " : "there, call ") + std::to_string(number));
      std::filesystem::remove(path());
      if (!missing) write(kOld, "FORKDIARY");
      FailingFileSystem files;
      if (number <= count) {
        files.fail_call(static_cast<int>(number), number % 2 == 0 ? ENOSPC : EIO);
      } else {
        files.cut_write(3);
      }
      const TextWrite result = TextFile(path(), &files).append("third\n", kHeader);
      const std::string expected_whole = missing ? std::string(kHeader) + "third\n" : kOld + "third\n";
      if (result.ok) {
        EXPECT_EQ(contents(), expected_whole);
        for (const testing::MadeCall& call : files.calls()) {
          EXPECT_FALSE(call.failed && (call.call == FileCall::kWrite || call.call == FileCall::kFlush ||
                                       call.call == FileCall::kLock))
              << "a failed " << testing::name_of(call.call) << " was taken for a success";
        }
      } else {
        EXPECT_EQ(result.message.rfind("FORKDIARY was not written: ", 0), 0u) << result.message;
        // A file made for the lines stays, empty: a copy that waited for
        // its lock may have written into it meanwhile.
        if (!missing || exists("FORKDIARY")) {
          EXPECT_EQ(contents(), missing ? "" : kOld);
        }
      }
    }
  }
}

// A crash in the middle of the write leaves a torn last line: the next
// load skips it with a note, and the next append starts a line of its own.
TEST_F(TextFileTest, ALineTornByACrashIsSkippedAndTheNextAppendIsWhole) {
  struct Crash {};
  FailingFileSystem crashing;
  crashing.cut_write(20);
  crashing.before_call = [&](FileCall call) {
    if (call == FileCall::kTruncate) throw Crash{};  // the program dies before it can undo the write
  };
  DiaryEntry entry;
  entry.date = *parse_date("2026-12-20");
  entry.meal = "Lunch";
  entry.food.name = "bread          ";
  entry.food.unit = "1 sl ";
  entry.food.quantity_text = "2";
  const std::string line = diary_line(entry);
  ASSERT_TRUE(TextFile(path()).append(line, diary_header_line()).ok);
  EXPECT_THROW(static_cast<void>(TextFile(path(), &crashing).append(line, diary_header_line())), Crash);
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
  // Each kind needs a check before writing: opening a fifo to write can wait for a reader for
  // ever, and opening a dangling link with leave to create would make its target.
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
    // remove_all, because the case before may have left a folder; on a link it removes the link
    // and not its target.
    std::filesystem::remove_all(path());
    c.make(path());
    const std::vector<std::string> before = names();
    const TextWrite result = TextFile(path()).append("third\n", kHeader);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, c.message);
    // Comparing all names also catches a FORKDIARY.gone made through the dangling link.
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
  // Without the owner's write permission no name can be added to the folder, though it can still
  // be listed.
  std::filesystem::permissions(folder(),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_EQ(TextFile(path()).append("first\n", kHeader).message,
            "FORKDIARY was not written: Permission denied.");
  EXPECT_EQ(TextFile(path()).create("plan\n").message, "FORKDIARY was not made: Permission denied.");
  // The expectations above do not end the test when they fail, so the permissions are given back
  // in either case.
  std::filesystem::permissions(folder(), std::filesystem::perms::owner_all);
  EXPECT_TRUE(names().empty());
}

TEST_F(TextFileTest, CreateMakesTheWholeFileOrNothingAndNeverReplacesOne) {
  // These are steps on the way to the new file, with the link last. A hard link fails when the
  // name is taken, where a rename would replace the file.
  for (const FileCall call :
       {FileCall::kOpen, FileCall::kWrite, FileCall::kSync, FileCall::kClose, FileCall::kLink}) {
    FailingFileSystem files;
    files.fail(call, ENOSPC);
    const TextWrite result = TextFile(path(), &files).create("plan\n");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "FORKDIARY was not made: No space left on device.");
    // No name at all may be left, neither FORKDIARY nor a temporary one.
    EXPECT_TRUE(names().empty()) << testing::name_of(call);
  }
  EXPECT_TRUE(TextFile(path()).create("plan\n").ok);
  EXPECT_EQ(contents(), "plan\n");
  EXPECT_EQ(TextFile(path()).create("other\n").message, "FORKDIARY was not made: there is one already.");
  EXPECT_EQ(contents(), "plan\n");
  EXPECT_EQ(names(), std::vector<std::string>{"FORKDIARY"});
}

TEST_F(TextFileTest, ReplaceKeepsTheOldFileAsTheBackupAndLinesAddedMeanwhile) {
  write(kOld + "added\n", "FORKDIARY");
  ::chmod(path().c_str(), 0640);
  EXPECT_TRUE(TextFile(path()).replace(kOld, "# header\nfirst\n").ok);
  EXPECT_EQ(contents(), "# header\nfirst\nadded\n");
  EXPECT_EQ(contents("FORKDIARY.BAK"), kOld + "added\n");
  struct stat status {};
  ::stat(path().c_str(), &status);
  EXPECT_EQ(status.st_mode & 07777, 0640u);

  // Every call of it failing in turn: the file is the old one or the new one, whole.
  const std::string before = contents();
  FailingFileSystem counting;
  ASSERT_TRUE(TextFile(path(), &counting).replace("# header\n", "# new\n").ok);
  const std::size_t count = counting.calls().size();
  for (std::size_t number = 1; number <= count; ++number) {
    SCOPED_TRACE(number);
    write(before, "FORKDIARY");
    FailingFileSystem files;
    files.fail_call(static_cast<int>(number), EIO);
    const TextWrite result = TextFile(path(), &files).replace("# header\n", "# new\n");
    const std::vector<std::string> left = names();
    EXPECT_EQ(std::count_if(left.begin(), left.end(),
                            [](const std::string& n) { return n.find(".new-") != std::string::npos; }),
              0)
        << testing::name_of(files.calls()[number - 1].call);
    if (result.ok && result.message.empty()) {
      EXPECT_EQ(contents(), "# new\nfirst\nadded\n");
    } else if (!result.ok) {
      EXPECT_EQ(contents(), before);
      EXPECT_EQ(result.message, "FORKDIARY was not written: Input/output error.");
    }
  }

  // While another program holds the lock nothing is written.
  write(before, "FORKDIARY");
  const int holder = ::open(path().c_str(), O_RDONLY);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  EXPECT_EQ(TextFile(path()).replace("# header\n", "# other\n").message,
            "FORKDIARY was not written: another program is using it; try again soon.");
  ::close(holder);
  EXPECT_EQ(contents(), before);
}

// A file made whose folder could not be flushed is written, and says that
// its name may not outlast a crash, as a replace does.
TEST_F(TextFileTest, AFolderThatCouldNotBeFlushedAfterAFileIsMadeIsSaid) {
  const struct {
    const char* what;
    int folder_sync;  // which sync is the folder's
    std::function<TextWrite(TextFile&)> write;
  } cases[] = {
      {"the first append", 1, [](TextFile& f) { return f.append("first\n", kHeader); }},
      {"a create", 2, [](TextFile& f) { return f.create("plan\n"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(path());
    FailingFileSystem files;
    files.fail(FileCall::kSync, EIO, c.folder_sync);
    TextFile file(path(), &files);
    const TextWrite result = c.write(file);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.message,
              "FORKDIARY was written, but its folder could not be flushed: Input/output error.");
    EXPECT_TRUE(files.failed_one());
  }
}

// The first append, which makes the file, fails after another copy took the
// lock and wrote its line into the file it made: that line stays. A failing
// append takes back its own bytes only, and never the file.
TEST_F(TextFileTest, AFailedFirstAppendKeepsWhatAnotherCopyWroteMeanwhile) {
  std::filesystem::remove(path());
  FailingFileSystem files;
  files.fail(FileCall::kWrite, ENOSPC);
  bool other_wrote = false;
  files.before_call = [&](FileCall call) {
    if (call != FileCall::kLock || other_wrote) return;
    other_wrote = true;
    ASSERT_TRUE(exists("FORKDIARY"));  // made, not locked yet
    EXPECT_TRUE(TextFile(path()).append("theirs\n", kHeader).ok);
  };
  const TextWrite mine = TextFile(path(), &files).append("mine\n", kHeader);
  EXPECT_TRUE(other_wrote);
  EXPECT_EQ(mine.message, "FORKDIARY was not written: No space left on device.");
  EXPECT_EQ(contents(), std::string(kHeader) + "theirs\n");
}

// A writer that takes no lock (a shell's >>) appends between the moment the
// end is found and the write: both lines are kept whole, as the lines go at
// the end of the file as it is.
TEST_F(TextFileTest, LinesOfAWriterWithoutTheLockAreNeverWrittenOver) {
  write(kOld, "FORKDIARY");
  FailingFileSystem files;
  files.before_call = [&](FileCall call) {
    if (call != FileCall::kWrite) return;
    const int shell = ::open(path().c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_EQ(::write(shell, "shell\n", 6), 6);
    ::close(shell);
  };
  EXPECT_TRUE(TextFile(path(), &files).append("third\n", kHeader).ok);
  EXPECT_EQ(contents(), kOld + "shell\nthird\n");
}

// forkplan put a new file in the place of the diary while this copy waited
// for the lock on the old one: the lines go into the new file, not into the
// old one (which is only the backup now).
TEST_F(TextFileTest, AnAppendThatWaitedWhileTheFileWasReplacedWritesTheNewFile) {
  write(kOld, "FORKDIARY");
  const int old_file = ::open(path().c_str(), O_RDONLY | O_CLOEXEC);
  FailingFileSystem files;
  bool replaced = false;
  files.before_call = [&](FileCall call) {
    if (call != FileCall::kLock || replaced) return;
    replaced = true;
    write("# header\nreplaced\n", "FORKDIARY.other");
    ASSERT_EQ(::rename(TempFolder::path("FORKDIARY.other").c_str(), path().c_str()), 0);
  };
  EXPECT_TRUE(TextFile(path(), &files).append("third\n", kHeader).ok);
  EXPECT_EQ(contents(), "# header\nreplaced\nthird\n");
  struct stat old_state {};
  ASSERT_EQ(::fstat(old_file, &old_state), 0);
  EXPECT_EQ(static_cast<std::size_t>(old_state.st_size), kOld.size());
  ::close(old_file);
}

// The read holds the shared lock from the open on: another reader may read
// beside it, but no writer can add half a line while it reads.
TEST_F(TextFileTest, TheReadReadsUnderTheSharedLock) {
  write(kOld, "FORKDIARY");
  const int probe = ::open(path().c_str(), O_RDONLY | O_CLOEXEC);
  FailingFileSystem files;
  bool locked = false;
  std::vector<std::string> wrong;
  files.before_call = [&](FileCall call) {
    if (locked) {
      const bool exclusive_free = ::flock(probe, LOCK_EX | LOCK_NB) == 0;
      if (exclusive_free) ::flock(probe, LOCK_UN);
      const bool shared_free = ::flock(probe, LOCK_SH | LOCK_NB) == 0;
      if (shared_free) ::flock(probe, LOCK_UN);
      if (exclusive_free || !shared_free) wrong.push_back(std::string(testing::name_of(call)));
    }
    if (call == FileCall::kLock) locked = true;
  };
  const TextRead read = TextFile(path(), &files).read();
  ::close(probe);
  EXPECT_EQ(read.text, kOld);
  EXPECT_TRUE(locked);
  EXPECT_EQ(wrong, std::vector<std::string>{});
  // A lock that fails for another reason than there being no locks is said.
  FailingFileSystem failing;
  failing.fail(FileCall::kLock, EIO);
  EXPECT_EQ(TextFile(path(), &failing).read().message, "FORKDIARY cannot be read: Input/output error.");
}

// Read in pieces of whole lines, a line far longer than the buffer among
// them and the last one cut short: the pieces are the file, in order, and
// the file stays open, with no lock held, to read spans of it as it was.
TEST_F(TextFileTest, TheFileReadInPiecesOfLinesIsKeptOpenAsItWas) {
  const std::string text =
      "# header\n" + std::string(200 * 1024, 'x') + "\nshort\n" + std::string(70000, 'y') + "\nlast, cut sh";
  write(text, "FORKDIARY");
  TextFile file(path());
  std::string pieces;
  std::vector<std::string> wrong;
  TextLinesRead read = file.read_lines([&](std::string_view lines, std::uint64_t offset) {
    if (offset != pieces.size()) wrong.push_back("a piece at " + std::to_string(offset));
    if (lines.empty() || (lines.back() != '\n' && offset + lines.size() != text.size()))
      wrong.push_back("a piece not of whole lines at " + std::to_string(offset));
    pieces += lines;
  });
  ASSERT_EQ(read.status, TextRead::Status::kRead) << read.message;
  EXPECT_EQ(wrong, std::vector<std::string>{});
  EXPECT_EQ(pieces, text);
  EXPECT_EQ(read.spans.length(), text.size());

  // No lock is held while it is kept: another copy may write at once.
  const int probe = ::open(path().c_str(), O_RDONLY | O_CLOEXEC);
  EXPECT_EQ(::flock(probe, LOCK_EX | LOCK_NB), 0);
  ::close(probe);
  // A new file in its place, and the spans are still those of the file read.
  ASSERT_TRUE(file.replace(text, "# header\nnew\n", DurableFile::Since::kNothing).ok);
  EXPECT_EQ(read.spans.whole(), text);
  EXPECT_EQ(read.spans.read(text.find("short"), 5), "short");
  EXPECT_FALSE(read.spans.read(text.size() - 2, 3));
  // From an offset the caller gives, after a look at the file under the lock.
  std::string tail;
  const std::string now = "# header\nnew\n";
  read = file.read_lines([&](std::string_view lines, std::uint64_t) { tail += lines; },
                         [](DurableFile&, const DurableFile::Locked& locked) {
                           return static_cast<std::uint64_t>(locked.status.st_size) - 4;
                         });
  EXPECT_EQ(tail, "new\n");
  EXPECT_EQ(read.spans.whole(), now);
  EXPECT_EQ(TextFile(TempFolder::path("NOTHERE")).read_lines([](std::string_view, std::uint64_t) {}).status,
            TextRead::Status::kMissing);
  // A read that fails on the way is said, whatever pieces went by before it.
  for (const int nth : {1, 2}) {
    FailingFileSystem failing;
    failing.fail(FileCall::kRead, EIO, nth);
    const TextLinesRead failed =
        TextFile(path(), &failing).read_lines([](std::string_view, std::uint64_t) {});
    EXPECT_EQ(failed.status, TextRead::Status::kFailed);
    EXPECT_EQ(failed.message, "FORKDIARY cannot be read: Input/output error.");
  }
}

// A file that is not what was read is never replaced: for the diary, lines
// only added behind it are kept; for the plan, any change refuses it.
TEST_F(TextFileTest, AFileChangedSinceItWasReadIsNotReplaced) {
  const struct {
    const char* what;
    std::string now;
    DurableFile::Since since;
    bool written;
  } cases[] = {
      {"the diary, lines added", kOld + "added\n", DurableFile::Since::kOnlyAppended, true},
      {"the diary, a line changed", "# header\nfirst\nchanged\n", DurableFile::Since::kOnlyAppended, false},
      {"the plan, lines added", kOld + "Snack: 2 fruit\n", DurableFile::Since::kNothing, false},
      {"the plan, as it was read", kOld, DurableFile::Since::kNothing, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write(c.now, "FORKDIARY");
    const TextWrite result = TextFile(path()).replace(kOld, "# new\n", c.since);
    EXPECT_EQ(result.ok, c.written);
    if (!c.written) {
      EXPECT_EQ(result.message, "FORKDIARY was not written: another program changed it since it was read.");
      EXPECT_TRUE(result.changed_since_read);
      EXPECT_EQ(contents(), c.now);
    }
  }
}

}  // namespace
}  // namespace forkwise
