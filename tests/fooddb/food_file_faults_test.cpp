// Every call the FORKBASE writes make, failed in turn: each failure leaves
// the old file whole and loadable and is reported, never taken for done.
// And the lock, seen from a descriptor of the test's own at each call.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fooddb/food_file.h"
#include "fooddb/food_table.h"
#include "support/failing_files.h"
#include "support/food_base.h"
#include "support/memory_files.h"
#include "support/temp_folder.h"

namespace forkwise {
namespace {

using testing::FailingFileSystem;
using testing::FileCall;
using Status = ReplaceResult::Status;

// What the file is when a call fails.
enum class Then {
  kOld,       // the failure is reported, the old file is there as it was
  kDone,      // the call came after the work was on the disk: done
  kReported,  // done, but said: the folder's names may not be on the disk yet
};

struct Step {
  FileCall call;
  Then then;
};

std::string record(const std::string& name) { return testing::food_record({.name = name}); }

// Two foods and less than half a record behind them, which the append
// writes over: so it also reads what it covers, to put back on failure.
const std::string kBefore = record("apple") + record("bread") + "half";
const std::string kAppended = record("apple") + record("bread") + record("cheese");

// The calls of an append, in order.
constexpr Step kAppendSteps[] = {
    {FileCall::kStatus, Then::kOld},    // a link?
    {FileCall::kOpen, Then::kOld},      // FORKBASE
    {FileCall::kStatus, Then::kOld},    // a regular file?
    {FileCall::kLock, Then::kOld},      // held until the record is on the disk
    {FileCall::kStatus, Then::kOld},    // the path still names it?
    {FileCall::kStatus, Then::kOld},    // its length under the lock
    {FileCall::kRead, Then::kOld},      // its foods, for the name
    {FileCall::kRead, Then::kOld},      // the fragment the record goes over
    {FileCall::kTruncate, Then::kOld},  // cut off, to append the record at the end
    {FileCall::kWrite, Then::kOld},     // the record
    {FileCall::kFlush, Then::kOld},     // on the disk
    {FileCall::kClose, Then::kDone},
};

// The calls of forkedit's whole rewrite, in order.
constexpr Step kReplaceSteps[] = {
    {FileCall::kStatus, Then::kOld},     // a link?
    {FileCall::kOpen, Then::kOld},       // FORKBASE
    {FileCall::kStatus, Then::kOld},     // a regular file?
    {FileCall::kLock, Then::kOld},       // held throughout
    {FileCall::kStatus, Then::kOld},     // the path still names it?
    {FileCall::kStatus, Then::kOld},     // its length under the lock
    {FileCall::kRead, Then::kOld},       // what it holds now
    {FileCall::kOpen, Then::kOld},       // the new file, made here under a name nobody foresees
    {FileCall::kLock, Then::kDone},      // held while it is written (where there are locks)
    {FileCall::kWrite, Then::kOld},      //
    {FileCall::kSetMode, Then::kOld},    // the database's permissions
    {FileCall::kSync, Then::kOld},       // the new file on the disk
    {FileCall::kClose, Then::kOld},      // a file system that writes late says it here
    {FileCall::kLink, Then::kOld},       // the old file under a name of its own
    {FileCall::kRename, Then::kOld},     // which becomes the backup in one step
    {FileCall::kRemove, Then::kDone},    // the name of its own, were it one of the backup already
    {FileCall::kRename, Then::kOld},     // the new file in its place
    {FileCall::kOpen, Then::kReported},  // the folder
    {FileCall::kSync, Then::kReported},  // its names on the disk
    {FileCall::kClose, Then::kReported}, {FileCall::kClose, Then::kDone},  // FORKBASE, and with it the lock
};

std::vector<FileCall> calls_of(const auto& steps) {
  std::vector<FileCall> calls;
  for (const Step& step : steps) calls.push_back(step.call);
  return calls;
}

std::string trace(int number, FileCall call) {
  return "call " + std::to_string(number) + ": " + std::string(name_of(call));
}

class FoodFileFaults : public ::testing::Test, protected testing::TempFolder {
 protected:
  FoodFileFaults() : TempFolder("food_file_faults") {}

  // The file as the next start loads it.
  void expect_loads(const std::string& bytes) {
    std::string error;
    const auto loaded = make_food_file(path())->read(100000, &error);
    ASSERT_TRUE(loaded.has_value()) << error;
    EXPECT_EQ(loaded->bytes, bytes);
  }
};

TEST_F(FoodFileFaults, EveryCallOfTheAppendFailedInTurn) {
  {
    write(kBefore);
    FailingFileSystem files;
    ASSERT_TRUE(make_food_file(path(), {}, &files)->append_record(record("cheese")).ok);
    EXPECT_EQ(files.kinds(), calls_of(kAppendSteps));
  }
  int number = 0;
  for (const Step& step : kAppendSteps) {
    SCOPED_TRACE(trace(++number, step.call));
    write(kBefore);
    FailingFileSystem files;
    files.fail_call(number, EIO);
    const FoodFileResult result = make_food_file(path(), {}, &files)->append_record(record("cheese"));
    ASSERT_TRUE(files.failed_one());
    if (step.then == Then::kOld) {
      EXPECT_FALSE(result.ok);
      EXPECT_EQ(result.error, "FORKBASE cannot be written: Input/output error.");
      EXPECT_EQ(contents(), kBefore);
      expect_loads(kBefore);
    } else {
      EXPECT_TRUE(result.ok) << result.error;
      expect_loads(kAppended);
    }
  }
}

TEST_F(FoodFileFaults, EveryCallOfTheWholeRewriteFailedInTurn) {
  const std::string old = record("apple") + record("bread") + record("cheese");
  const std::string edited = record("apple") + record("cheddar");
  {
    write(old);
    FailingFileSystem files;
    ASSERT_EQ(make_food_file(path(), {}, &files)->replace(old, edited).status, Status::kWritten);
    EXPECT_EQ(files.kinds(), calls_of(kReplaceSteps));
  }
  int number = 0;
  for (const Step& step : kReplaceSteps) {
    SCOPED_TRACE(trace(++number, step.call));
    std::filesystem::remove(path("FORKBASE.BAK"));
    write(old);
    FailingFileSystem files;
    files.fail_call(number, EIO);
    const ReplaceResult result = make_food_file(path(), {}, &files)->replace(old, edited);
    ASSERT_TRUE(files.failed_one());
    EXPECT_EQ(names_beginning("FORKBASE.new"), std::vector<std::string>{});
    switch (step.then) {
      case Then::kOld:
        EXPECT_EQ(result.status, Status::kFailed);
        EXPECT_EQ(result.message, "FORKBASE was not written: Input/output error.");
        EXPECT_EQ(contents(), old);
        expect_loads(old);
        break;
      case Then::kReported:
        EXPECT_EQ(result.status, Status::kWritten);
        EXPECT_EQ(result.message,
                  "FORKBASE was written, but its folder could not be flushed: Input/output error.");
        expect_loads(edited);
        EXPECT_EQ(contents("FORKBASE.BAK"), old);
        break;
      case Then::kDone:
        EXPECT_EQ(result.status, Status::kWritten);
        EXPECT_EQ(result.message, "");
        expect_loads(edited);
        EXPECT_EQ(contents("FORKBASE.BAK"), old);
        break;
    }
  }
}

// The calls of a first start, where FORKBASE is made as a copy of the
// shipped database and then read.
constexpr Step kFirstStartSteps[] = {
    {FileCall::kStatus, Then::kOld},  // FORKBASE there? (it is not)
    {FileCall::kStatus, Then::kOld},  // the shipped database: a link?
    {FileCall::kOpen, Then::kOld},
    {FileCall::kStatus, Then::kOld},
    {FileCall::kLock, Then::kOld},
    {FileCall::kStatus, Then::kOld},
    {FileCall::kStatus, Then::kOld},
    {FileCall::kRead, Then::kOld},
    {FileCall::kClose, Then::kDone},
    {FileCall::kOpen, Then::kOld},  // the copy, under a name of its own
    {FileCall::kLock, Then::kDone},
    {FileCall::kWrite, Then::kOld},
    {FileCall::kSync, Then::kOld},
    {FileCall::kClose, Then::kOld},
    {FileCall::kLink, Then::kOld},     // given its name (renamed to it where there are no links)
    {FileCall::kRemove, Then::kDone},  // its own name
    // The folder: a copy of the shipped database that a crash takes back
    // is made again at the next start.
    {FileCall::kOpen, Then::kDone},
    {FileCall::kSync, Then::kDone},
    {FileCall::kClose, Then::kDone},
    {FileCall::kStatus, Then::kReported},  // then read as every start reads it
    {FileCall::kOpen, Then::kReported},
    {FileCall::kStatus, Then::kReported},
    {FileCall::kLock, Then::kReported},
    {FileCall::kStatus, Then::kReported},
    {FileCall::kStatus, Then::kReported},
    {FileCall::kRead, Then::kReported},
    {FileCall::kClose, Then::kDone},
};

// Each failure of a first start is said and leaves no FORKBASE (the next
// start tries again), or a whole copy; never an empty or a part of one, and
// never the copy's own file beside it, but where only its removal failed.
TEST_F(FoodFileFaults, EveryCallOfAFirstStartFailedInTurn) {
  const std::string shipped = record("apple") + record("bread");
  write(shipped, "SHIPPED");
  {
    FailingFileSystem files;
    std::string error;
    const auto read = make_food_file(path(), path("SHIPPED"), &files)->read(100000, &error);
    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_EQ(read->origin, FoodFileOrigin::kCopiedShipped);
    EXPECT_EQ(files.kinds(), calls_of(kFirstStartSteps));
  }
  int number = 0;
  for (const Step& step : kFirstStartSteps) {
    SCOPED_TRACE(trace(++number, step.call));
    for (const auto& entry : std::filesystem::directory_iterator(folder())) {
      if (entry.path().filename() != "SHIPPED") std::filesystem::remove(entry.path());
    }
    FailingFileSystem files;
    files.fail_call(number, EIO);
    std::string error;
    const auto read = make_food_file(path(), path("SHIPPED"), &files)->read(100000, &error);
    ASSERT_TRUE(files.failed_one());
    int others = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder())) {
      const std::string name = entry.path().filename().string();
      if (name != "SHIPPED" && name != "FORKBASE") ++others;
    }
    EXPECT_EQ(others, step.call == FileCall::kRemove ? 1 : 0);
    switch (step.then) {
      case Then::kOld:
        EXPECT_FALSE(read.has_value());
        EXPECT_EQ(error, "FORKBASE cannot be opened: Input/output error.");
        EXPECT_FALSE(exists());
        break;
      case Then::kReported:
        EXPECT_FALSE(read.has_value());
        EXPECT_FALSE(error.empty());
        expect_loads(shipped);
        break;
      case Then::kDone:
        ASSERT_TRUE(read.has_value()) << error;
        EXPECT_EQ(read->bytes, shipped);
        expect_loads(shipped);
        break;
    }
  }
}

// A FORKBASE on a read-only disk (every open for writing fails with EROFS,
// which runs as root too) still loads; an append says why it cannot write.
TEST_F(FoodFileFaults, AReadOnlyFoodBaseStillLoads) {
  struct ReadOnlyDisk : FailingFileSystem {
    int open(const std::string& path, int flags, mode_t mode) override {
      if ((flags & O_ACCMODE) != O_RDONLY || (flags & O_CREAT) != 0) {
        errno = EROFS;
        return -1;
      }
      return FailingFileSystem::open(path, flags, mode);
    }
  } files;
  write(kAppended);
  std::string error;
  const auto loaded = make_food_file(path(), {}, &files)->read(100000, &error);
  ASSERT_TRUE(loaded.has_value()) << error;
  EXPECT_EQ(loaded->bytes, kAppended);
  EXPECT_EQ(make_food_file(path(), {}, &files)->append_record(record("dates")).error,
            "FORKBASE cannot be written: Read-only file system.");
  EXPECT_EQ(contents(), kAppended);
}

// The power goes before each call of each FORKBASE write in turn: the file
// the next start loads is then the old one or the new one, whole (for a
// first start: none yet, or the whole copy); and one said to be written is
// still there after a crash that comes after it.
TEST(FoodFileCrash, ACrashAtAnyCallLeavesAWholeDatabase) {
  const std::string old = record("apple") + record("bread") + record("cheese");
  const std::string edited = record("apple") + record("cheddar");
  const struct {
    const char* what;
    std::optional<std::string> before;
    std::function<bool(FoodFile&)> write;
    std::string after;
  } cases[] = {
      {"an append over a fragment", kBefore, [](FoodFile& f) { return f.append_record(record("cheese")).ok; },
       kAppended},
      {"a rewrite", old, [&](FoodFile& f) { return f.replace(old, edited).status == Status::kWritten; },
       edited},
      {"a first start", std::nullopt,
       [](FoodFile& f) {
         std::string error;
         return f.read(100000, &error).has_value();
       },
       old},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto prepared = [&](testing::MemoryFileSystem& files) {
      files.put("SHIPPED", old);
      if (c.before) files.put("FORKBASE", *c.before);
    };
    int calls = 0;
    {
      testing::MemoryFileSystem files;
      prepared(files);
      ASSERT_TRUE(c.write(*make_food_file("FORKBASE", "SHIPPED", &files)));
      calls = files.calls();
      files.crash();
      EXPECT_EQ(files.contents("FORKBASE"), c.after) << "written, and lost in a crash";
    }
    for (int number = 1; number <= calls; ++number) {
      SCOPED_TRACE("a crash before call " + std::to_string(number));
      testing::MemoryFileSystem files;
      prepared(files);
      files.crash_at(number);
      static_cast<void>(c.write(*make_food_file("FORKBASE", "SHIPPED", &files)));
      files.restart();
      const std::optional<std::string> left = files.contents("FORKBASE");
      EXPECT_TRUE(left == c.before || left == c.after) << left.value_or("none");
    }
  }
}

// A disk that fills up in the middle of the record: the part that reached
// it is taken back.
TEST_F(FoodFileFaults, AnAppendCutShortIsTakenBack) {
  for (const std::size_t taken : {std::size_t{0}, std::size_t{1}, std::size_t{kRecordSize - 1}}) {
    SCOPED_TRACE(std::to_string(taken) + " bytes taken");
    write(kBefore);
    FailingFileSystem files;
    files.cut_write(taken);
    const FoodFileResult result = make_food_file(path(), {}, &files)->append_record(record("cheese"));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error,
              "FORKBASE cannot be written: only " + std::to_string(taken) + " of 36 bytes reached the disk.");
    EXPECT_EQ(contents(), kBefore);
  }
}

// A lock of the test's own on FORKBASE, taken or tried without waiting at
// each call the append makes.
class LockProbe {
 public:
  explicit LockProbe(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CLOEXEC)) {}
  LockProbe(const LockProbe&) = delete;
  LockProbe& operator=(const LockProbe&) = delete;
  ~LockProbe() { release(); }
  // Whether this lock could be had now; had, it is given back at once.
  bool free(int operation) {
    if (::flock(fd_, operation | LOCK_NB) != 0) return false;
    ::flock(fd_, LOCK_UN);
    return true;
  }
  bool hold() { return ::flock(fd_, LOCK_EX) == 0; }
  void release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// From its lock call until its close, the append holds the exclusive lock:
// no other copy can read the length, nor write, nor even load meanwhile.
TEST_F(FoodFileFaults, TheAppendHoldsTheLockFromTheLengthToTheRecordOnTheDisk) {
  write(kBefore);
  LockProbe probe(path());
  FailingFileSystem files;
  bool locked = false;
  std::vector<std::string> wrong;
  files.before_call = [&](FileCall call) {
    const bool free = probe.free(LOCK_SH);
    if (free == locked) wrong.push_back(std::string(name_of(call)) + (free ? ": not locked" : ": locked"));
    if (call == FileCall::kLock) locked = true;
  };
  EXPECT_TRUE(make_food_file(path(), {}, &files)->append_record(record("cheese")).ok);
  EXPECT_TRUE(locked);
  EXPECT_EQ(wrong, std::vector<std::string>{});
  EXPECT_TRUE(probe.free(LOCK_EX));  // and gives it back
}

// The load reads under a shared lock: other loads read beside it, but no
// append or rewrite can write while it reads.
TEST_F(FoodFileFaults, TheLoadReadsUnderASharedLock) {
  write(kBefore);
  LockProbe probe(path());
  FailingFileSystem files;
  bool locked = false;
  std::vector<std::string> wrong;
  files.before_call = [&](FileCall call) {
    if (locked && (probe.free(LOCK_EX) || !probe.free(LOCK_SH))) wrong.push_back(std::string(name_of(call)));
    if (call == FileCall::kLock) locked = true;
  };
  const auto read = make_food_file(path(), {}, &files)->read(100000, nullptr);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->bytes, kBefore);
  EXPECT_TRUE(locked);
  EXPECT_EQ(wrong, std::vector<std::string>{});
}

// forkedit writes FORKBASE anew and renames it into place while it holds the
// lock on the old file; an append that waited for that lock must not write
// into the old file, which is only the backup now. The test holds the lock
// itself, puts the new file in place as the append asks for the lock, then
// lets it go.
TEST_F(FoodFileFaults, AnAppendThatWaitedForTheLockWritesIntoTheFileThatReplacedTheOld) {
  write(record("old"));
  LockProbe holder(path());
  ASSERT_TRUE(holder.hold());
  FailingFileSystem files;
  int lock_calls = 0;
  files.before_call = [&](FileCall call) {
    if (call != FileCall::kLock || ++lock_calls != 1) return;
    write(record("replaced"), "FORKBASE.NEW");
    EXPECT_EQ(::link(path().c_str(), path("FORKBASE.BAK").c_str()), 0);
    EXPECT_EQ(::rename(path("FORKBASE.NEW").c_str(), path().c_str()), 0);
    holder.release();
  };
  const FoodFileResult result = make_food_file(path(), {}, &files)->append_record(record("new"));
  EXPECT_TRUE(result.ok) << result.error;
  EXPECT_EQ(lock_calls, 2);  // the old file's lock, then the new one's
  EXPECT_EQ(contents(), record("replaced") + record("new"));
  EXPECT_EQ(contents("FORKBASE.BAK"), record("old"));
}

// A name is unique at the moment it is written. Another program holds the
// lock (the test does) and writes a food named "twin" while this one waits
// for the lock with its own "twin", its name checked long before: under the
// lock the name is checked again against the file as it is, and nothing is
// written. The same for forkedit's rewrite, where a food renamed "twin"
// meets the "twin" appended since its read.
TEST_F(FoodFileFaults, ANameWrittenByAnotherProgramWhileWaitingForTheLockIsRefused) {
  const std::string old = record("apple") + record("bread");
  const std::string with_twin = old + record("twin");
  struct Case {
    const char* label;
    std::function<bool(FoodFile&)> write;  // true when refused for the name
  };
  const Case cases[] = {
      {"append",
       [](FoodFile& file) {
         const FoodFileResult result = file.append_record(record("twin"));
         return !result.ok && result.name_taken;
       }},
      {"whole rewrite",
       [&](FoodFile& file) {
         const ReplaceResult result = file.replace(old, record("twin") + record("bread"));
         return result.status == Status::kNameTaken &&
                result.message == "FORKBASE was not written: two foods would be named twin.";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    write(old);
    LockProbe holder(path());
    ASSERT_TRUE(holder.hold());
    bool held = true;
    FailingFileSystem files;
    files.before_call = [&](FileCall call) {
      if (call != FileCall::kLock || !held) return;
      write(with_twin);
      holder.release();
      held = false;
    };
    const auto file = make_food_file(path(), {}, &files);
    EXPECT_TRUE(c.write(*file));
    EXPECT_FALSE(held);
    EXPECT_EQ(contents(), with_twin);
    EXPECT_EQ(names_beginning("FORKBASE.new"), std::vector<std::string>{});
  }
}

// A rewrite keeps two foods of one name that the file held already.
TEST_F(FoodFileFaults, ARewriteKeepsTwoFoodsOfOneNameTheFileHeldBefore) {
  const std::string old = record("twin") + record("twin") + record("bread");
  write(old);
  const ReplaceResult result = make_food_file(path())->replace(old, record("twin") + record("twin"));
  EXPECT_EQ(result.status, Status::kWritten) << result.message;
  EXPECT_EQ(contents(), record("twin") + record("twin"));
}

// A lock held by another copy, the exclusive one of an append or the shared
// one of a load: forkedit writes nothing and says so.
TEST_F(FoodFileFaults, TheWholeRewriteWritesNothingWhileAnotherCopyHoldsALock) {
  const std::string old = record("apple") + record("bread");
  for (const int operation : {LOCK_EX, LOCK_SH}) {
    SCOPED_TRACE(operation == LOCK_EX ? "exclusive" : "shared");
    write(old);
    const int held = ::open(path().c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(::flock(held, operation), 0);
    const ReplaceResult result = make_food_file(path())->replace(old, record("apple"));
    ::close(held);
    EXPECT_EQ(result.status, Status::kBusy);
    EXPECT_EQ(contents(), old);
    EXPECT_EQ(names_beginning("FORKBASE.new"), std::vector<std::string>{});
    EXPECT_FALSE(exists("FORKBASE.BAK"));
  }
}

}  // namespace
}  // namespace forkwise
