#include "platform/durable_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/clock.h"
#include "platform/new_file.h"
#include "platform/printer.h"
#include "support/failing_files.h"
#include "support/memory_files.h"
#include "support/temp_folder.h"

namespace forkwise {
namespace {

using testing::FailingFileSystem;
using testing::FileCall;
using testing::MemoryFileSystem;
using Status = FileOutcome::Status;

// Lines added at the end, as the diary adds them.
FileOutcome append_line(DurableFile& file, const std::string& line) {
  return file.append(
      [&](DurableFile::Locked& locked) -> std::variant<AppendPlan, FileOutcome> {
        return AppendPlan{static_cast<std::uint64_t>(locked.status.st_size), line};
      },
      true);
}

// The four ways a file is written, each from the file "old" (or none, for
// the first append and the create) to the file `after`.
struct Write {
  const char* what;
  bool there_before;
  std::function<FileOutcome(DurableFile&)> run;
  std::string after;
};

std::vector<Write> writes() {
  return {
      {"an append", true, [](DurableFile& f) { return append_line(f, "new\n"); }, "old\nnew\n"},
      {"the first append", false, [](DurableFile& f) { return append_line(f, "new\n"); }, "new\n"},
      {"a replace", true,
       [](DurableFile& f) { return f.replace("old\n", "new\n", DurableFile::Since::kOnlyAppended); },
       "new\n"},
      {"a create", false, [](DurableFile& f) { return f.create("new\n"); }, "new\n"},
  };
}

// The power goes before each call of each way of writing in turn: after it,
// the file is the old one or the new one, whole; and a write that said it
// was done is still there after a crash that comes after it. So a file not
// synced before its rename, or a name made and the folder not synced, fails
// here.
TEST(DurableFile, ACrashAtAnyCallLeavesTheOldFileOrTheNewOneWhole) {
  for (const Write& write : writes()) {
    SCOPED_TRACE(write.what);
    int calls = 0;
    {
      MemoryFileSystem files;
      if (write.there_before) files.put("FORKDIARY", "old\n");
      DurableFile file(files, "FORKDIARY");
      ASSERT_TRUE(write.run(file).ok());
      calls = files.calls();
      files.crash();
      EXPECT_EQ(files.contents("FORKDIARY"), write.after) << "done, and lost in a crash";
    }
    for (int number = 1; number <= calls; ++number) {
      SCOPED_TRACE("a crash before call " + std::to_string(number));
      MemoryFileSystem files;
      if (write.there_before) files.put("FORKDIARY", "old\n");
      files.put("FORKDIARY.BAK", "older\n");
      files.crash_at(number);
      DurableFile file(files, "FORKDIARY");
      static_cast<void>(write.run(file));  // whatever it says, it stopped there
      files.restart();
      const std::optional<std::string> left = files.contents("FORKDIARY");
      if (write.there_before) {
        ASSERT_TRUE(left.has_value());
        EXPECT_TRUE(*left == "old\n" || *left == write.after) << *left;
      } else {
        EXPECT_TRUE(!left || left->empty() || *left == write.after) << *left;
      }
      if (write.what == std::string("a replace")) {
        // A backup there at every moment, whole: the one before, or the old file.
        const std::optional<std::string> backup = files.contents("FORKDIARY.BAK");
        EXPECT_TRUE(backup == "older\n" || backup == "old\n") << backup.value_or("none");
      }
    }
  }
}

// A disk that has gone fails every call from one on, so the undo and the
// clean-up fail too (and the disk is left as a copy killed at that call
// leaves it): the result is never taken for done, a file that could not be
// put back as it was says so, and there is a backup at every moment.
TEST(DurableFile, EveryCallFromOneOnFailingIsNeverTakenForDone) {
  const testing::TempFolder folder;
  for (const Write& write : writes()) {
    SCOPED_TRACE(write.what);
    FailingFileSystem counting;
    std::filesystem::remove_all(folder.path("x"));
    std::filesystem::create_directory(folder.path("x"));
    if (write.there_before) folder.write("old\n", "x/FORKDIARY");
    DurableFile counted(counting, folder.path("x/FORKDIARY"));
    ASSERT_TRUE(write.run(counted).ok());
    const int calls = static_cast<int>(counting.calls().size());
    for (int number = 1; number <= calls; ++number) {
      SCOPED_TRACE("every call from " + std::to_string(number));
      std::filesystem::remove_all(folder.path("x"));
      std::filesystem::create_directory(folder.path("x"));
      if (write.there_before) folder.write("old\n", "x/FORKDIARY");
      folder.write("older\n", "x/FORKDIARY.BAK");
      FailingFileSystem files;
      files.fail_from(number, EIO);
      DurableFile file(files, folder.path("x/FORKDIARY"));
      const FileOutcome outcome = write.run(file);
      const std::string now = folder.exists("x/FORKDIARY") ? folder.contents("x/FORKDIARY") : "";
      if (outcome.ok()) {
        EXPECT_EQ(now, write.after);
        // Done only where the work was on the disk: what failed after it
        // is the folder's sync, which is said, or the closing of files.
        for (int failed = number; failed <= calls; ++failed) {
          const FileCall call = counting.calls()[static_cast<std::size_t>(failed - 1)].call;
          EXPECT_TRUE(call == FileCall::kClose || call == FileCall::kRemove || !outcome.note.empty() ||
                      call == FileCall::kLock)
              << testing::name_of(call) << " failed, and it was taken for done";
        }
      } else {
        EXPECT_FALSE(outcome.why.empty());
        const bool said_so = outcome.why.find("could not be put back") != std::string::npos;
        EXPECT_TRUE(now == (write.there_before ? "old\n" : "") || said_so) << now;
      }
      // As a copy killed there leaves it: a backup at every moment, whole.
      const std::string backup = folder.contents("x/FORKDIARY.BAK");
      EXPECT_TRUE(backup == "older\n" || backup == "old\n") << backup;
    }
  }
}

// The same file system the programs use, a sticky folder anybody may write
// (as /tmp), and a file of the person's elsewhere. A link another user
// planted there under the file's name is never followed: nothing is written
// through it, and nothing beside its file (a backup of the person's own) is
// removed or replaced. A link of the person's own, or of the folder's owner,
// or one in a folder of the person's, is followed as before.
TEST(DurableFile, LinksAreFollowedOnlyAsTheProtectedLinksRuleAllows) {
  constexpr uid_t kPerson = 1000;
  constexpr uid_t kOther = 4242;
  const struct {
    const char* what;
    mode_t folder_mode;
    uid_t folder_owner;
    uid_t link_owner;
    bool followed;
  } cases[] = {
      {"another user's link in a shared folder", 01777, 0, kOther, false},
      {"the person's own link in a shared folder", 01777, 0, kPerson, true},
      {"the shared folder's owner's link", 01777, kOther, kOther, true},
      {"another user's link in a folder that is not sticky", 0777, 0, kOther, true},
      {"another user's link in a sticky folder only its owner writes", 01755, 0, kOther, true},
  };
  const struct {
    const char* what;
    std::function<bool(MemoryFileSystem&)> write;  // true when written
  } steps[] = {
      {"an append",
       [](MemoryFileSystem& f) {
         DurableFile file(f, "/shared/FORKDIARY");
         return append_line(file, "planted\n").ok();
       }},
      {"a replace",
       [](MemoryFileSystem& f) {
         DurableFile file(f, "/shared/FORKDIARY");
         return file.replace("victim\n", "planted\n", DurableFile::Since::kOnlyAppended).ok();
       }},
      {"a read", [](MemoryFileSystem& f) { return DurableFile(f, "/shared/FORKDIARY").read().outcome.ok(); }},
      {"the printer's file",
       [](MemoryFileSystem& f) {
         const auto clock = make_system_clock();
         try {
           const auto sink = printer_sink_for("/shared/FORKDIARY",
                                              DeviceWaits{*clock, std::chrono::seconds(1), -1, {}}, {}, &f)();
           sink->write("planted\n");
           sink->finish();
           return true;
         } catch (const PrinterError& error) {
           EXPECT_EQ(error.kind(), PrinterFaultKind::kUnavailable);
           EXPECT_EQ(std::string(error.what()),
                     "/shared/FORKDIARY: it is a link another user made in a shared folder");
           return false;
         }
       }},
  };
  for (const auto& c : cases) {
    for (const auto& step : steps) {
      SCOPED_TRACE(std::string(c.what) + ", " + step.what);
      MemoryFileSystem files;
      files.program_user = kPerson;
      files.put_folder("/shared", c.folder_mode, c.folder_owner);
      files.put_folder("/home", 0755, kPerson);
      files.put("/home/victim", "victim\n");
      files.put("/home/victim.BAK", "the person's own backup\n");
      files.put_link("/shared/FORKDIARY", "/home/victim", c.link_owner);
      EXPECT_EQ(step.write(files), c.followed);
      if (!c.followed) {
        EXPECT_EQ(files.contents("/home/victim"), "victim\n");
        EXPECT_EQ(files.contents("/home/victim.BAK"), "the person's own backup\n");
        EXPECT_EQ(files.names("/home"), (std::vector<std::string>{"victim", "victim.BAK"}));
        EXPECT_EQ(files.names("/shared"), std::vector<std::string>{"FORKDIARY"});
      }
    }
  }
  MemoryFileSystem files;
  files.put_folder("/shared", 01777, 0);
  files.put_link("/shared/FORKDIARY", "/home/victim", kOther);
  EXPECT_EQ(append_line(*std::make_unique<DurableFile>(files, "/shared/FORKDIARY"), "x\n").why,
            "it is a link another user made in a shared folder");
}

// The new file's name: the base, a dash and 16 hex digits that differ each
// time; a name another file took already is tried again under another.
TEST(DurableFile, ATakenTemporaryNameIsTriedAgainUnderAnother) {
  const std::regex pattern("FORKPLAN\\.new-[0-9a-f]{16}");
  const std::string first = unforeseen_name("FORKPLAN.new");
  const std::string second = unforeseen_name("FORKPLAN.new");
  EXPECT_TRUE(std::regex_match(first, pattern)) << first;
  EXPECT_NE(first, second);

  FailingFileSystem files;
  files.fail(FileCall::kOpen, EEXIST);
  const testing::TempFolder folder;
  const UnforeseenFile made = create_unforeseen_file(files, folder.path("FORKPLAN.new"), 0600);
  ASSERT_TRUE(made.file.valid());
  ASSERT_GE(files.calls().size(), 2u);
  EXPECT_NE(files.calls()[0].path, files.calls()[1].path);
  EXPECT_EQ(made.path, files.calls()[1].path);
  EXPECT_TRUE(std::regex_match(base_name_of(made.path), pattern)) << made.path;
}

// A signal that interrupts the wait for a lock (a terminal resize, with a
// handler that does not restart calls) is no failure: the wait goes on.
TEST(DurableFile, ASignalWhileWaitingForTheLockIsRetried) {
  const testing::TempFolder folder;
  folder.write("x\n", "FORKDIARY");
  const int holder = ::open(folder.path("FORKDIARY").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  struct sigaction interrupting {};
  interrupting.sa_handler = [](int) {};
  struct sigaction previous {};
  ASSERT_EQ(::sigaction(SIGWINCH, &interrupting, &previous), 0);  // no SA_RESTART
  const pthread_t waiter = ::pthread_self();
  std::atomic<bool> done{false};
  std::thread other([&] {
    for (int i = 0; i < 5 && !done; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      ::pthread_kill(waiter, SIGWINCH);
    }
    ::close(holder);
  });
  const auto files = make_posix_file_system();
  DurableFile file(*files, folder.path("FORKDIARY"));
  const FileOutcome outcome = append_line(file, "y\n");
  done = true;
  other.join();
  ::sigaction(SIGWINCH, &previous, nullptr);
  EXPECT_TRUE(outcome.ok()) << outcome.why;
  EXPECT_EQ(folder.contents("FORKDIARY"), "x\ny\n");
}

// Under a file-size limit (ulimit -f) a write that passes it is refused as a
// full disk is, and the program goes on: it is not ended by SIGXFSZ, and
// nothing torn is left.
TEST(DurableFile, AFileSizeLimitIsSaidAndEndsNothing) {
  const testing::TempFolder folder;
  folder.write("old\n", "FORKDIARY");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const auto files = make_posix_file_system();
    const rlimit limit{64, 64};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    DurableFile file(*files, folder.path("FORKDIARY"));
    const FileOutcome appended = append_line(file, std::string(100, 'x') + "\n");
    const FileOutcome replaced = file.replace("old\n", std::string(100, 'y'), DurableFile::Since::kNothing);
    // The append takes the bytes up to the limit only, and takes them back.
    const bool said = !appended.ok() && !replaced.ok() && replaced.error == EFBIG;
    ::_exit(said ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(folder.contents("FORKDIARY"), "old\n");
  EXPECT_EQ(folder.names_beginning("FORKDIARY.new"), std::vector<std::string>{});
}

// A file larger than the memory there is to hold it is said plainly, and
// nothing is changed (the program is not ended by the allocator).
TEST(DurableFile, AFileTooLargeForTheMemoryIsSaidPlainly) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer ends a program that asks for that much";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the address sanitizer ends a program that asks for that much";
#endif
#endif
  struct Huge : FailingFileSystem {
    int status(int fd, struct stat* result) override {
      const int got = FailingFileSystem::status(fd, result);
      if (got == 0 && S_ISREG(result->st_mode)) result->st_size = off_t{1} << 61;
      return got;
    }
  } files;
  const testing::TempFolder folder;
  folder.write("x\n", "FORKDIARY");
  DurableFile file(files, folder.path("FORKDIARY"));
  EXPECT_EQ(file.read().outcome.why, "there is not enough memory to read it");
  EXPECT_EQ(file.replace("x\n", "y\n", DurableFile::Since::kNothing).why,
            "there is not enough memory to read it");
  EXPECT_EQ(folder.contents("FORKDIARY"), "x\n");
}

// A start clears away the temporary files that copies killed in a rewrite
// left (of the name the programs give them), but not one a running copy
// holds, nor other files.
TEST(DurableFile, AStartRemovesTheTemporaryFilesNoRunningCopyHolds) {
  const testing::TempFolder folder;
  folder.write("x\n", "FORKDIARY");
  folder.write("left", "FORKDIARY.new-0123456789abcdef");
  folder.write("held", "FORKDIARY.new-fedcba9876543210");
  folder.write("mine", "FORKDIARY.new-notarandompart");
  folder.write("other", "FORKPLAN.new-0123456789abcdef");
  const int holder = ::open(folder.path("FORKDIARY.new-fedcba9876543210").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  const auto files = make_posix_file_system();
  DurableFile(*files, folder.path("FORKDIARY")).remove_leftovers();
  ::close(holder);
  EXPECT_EQ(folder.names_beginning("FORKDIARY.new"),
            (std::vector<std::string>{"FORKDIARY.new-fedcba9876543210", "FORKDIARY.new-notarandompart"}));
  EXPECT_TRUE(folder.exists("FORKPLAN.new-0123456789abcdef"));
}

}  // namespace
}  // namespace forkwise
