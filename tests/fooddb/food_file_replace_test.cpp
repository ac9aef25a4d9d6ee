/*
 * Tests the replacement of a food database file as a whole, and the bounded read of an existing
 * one, against real files in a temporary folder. The fixture puts three known records in FORKBASE,
 * and a test then calls replace with the bytes it claims to have loaded and the bytes that should
 * take their place. The results are checked through the returned status, message and written
 * bytes, and through what is left in the folder. Failures during the write come from a file system
 * object that stops after a set number of bytes.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "fooddb/food_file.h"
#include "fooddb/food_table.h"
#include "support/failing_files.h"
#include "support/temp_folder.h"

namespace forkwise {
namespace {

using Status = ReplaceResult::Status;

// Pads or cuts the name to its column, then adds 21 fixed characters, so the length does not
// depend on the name and records can be joined without separators.
std::string record(const std::string& name) {
  std::string field = name;
  field.resize(kNameWidth, ' ');
  return field + "1 oz 1  80 2 15 1    ";
}

// Three records make 108 bytes and the edited text only 72, so old bytes left at the end would
// show up in the comparisons.
const std::string kOld = record("apple") + record("bread") + record("cheese");
const std::string kEdited = record("apple") + record("cheddar");

// Writes as the real calls do until `budget` bytes of the new file are on
// disk; then the program stops there, as if it had crashed or been killed,
// or the disk is full.
struct SimulatedCrash {};
class StoppingFiles : public testing::FailingFileSystem {
 public:
  // kCrash leaves replace by an exception, so its error handling gets no return value to look at;
  // kDiskFull comes back as an ordinary failed write.
  enum class Then { kCrash, kDiskFull };
  StoppingFiles(std::size_t budget, Then then) : budget_(budget), then_(then) {}
  ssize_t write(int fd, const char* bytes, std::size_t size) override {
    if (budget_ == 0 && then_ == Then::kCrash) throw SimulatedCrash{};
    if (budget_ == 0) {
      // The reason in the message, "No space left on device", comes from errno, so it must be set
      // before the -1 is returned.
      errno = ENOSPC;
      return -1;
    }
    // A request larger than the budget becomes a short write: with 53 bytes left, 72 asked for
    // puts 53 on disk, and the next call finds the budget at 0.
    const ssize_t n = FailingFileSystem::write(fd, bytes, std::min(size, budget_));
    // A failed write returns -1, which must not be cast to an unsigned size and subtracted.
    if (n > 0) budget_ -= static_cast<std::size_t>(n);
    return n;
  }

 private:
  std::size_t budget_;
  Then then_;
};

class ReplaceFoodFileTest : public ::testing::Test, protected testing::TempFolder {
 protected:
  ReplaceFoodFileTest() : TempFolder("replace_food_file") { write(kOld); }
  // Makes a new file object for each call, so nothing carries over between two calls but what is
  // on disk. A `files` object passed in must outlive the call.
  ReplaceResult replace(std::string_view loaded, std::string_view replacement, FileSystem* files = nullptr) {
    return make_food_file(path(), {}, files)->replace(loaded, replacement);
  }
  mode_t mode(const std::string& name = "FORKBASE") const {
    struct stat status {};
    ::stat(path(name).c_str(), &status);
    // Drops the file type bits and keeps the permissions. If stat fails, the zeroed struct gives
    // 0, which does not match the expected 0640.
    return status.st_mode & 07777;
  }
};

TEST_F(ReplaceFoodFileTest, TheNewFileTakesThePlaceAndTheOldOneIsKeptAsTheBackup) {
  ::chmod(path().c_str(), 0640);
  write("an older backup", "FORKBASE.BAK");
  const ReplaceResult result = replace(kOld, kEdited);
  EXPECT_EQ(result.status, Status::kWritten) << result.message;
  EXPECT_EQ(result.message, "");
  EXPECT_EQ(result.written, kEdited);
  EXPECT_EQ(contents(), kEdited);
  EXPECT_EQ(contents("FORKBASE.BAK"), kOld);
  EXPECT_EQ(names_beginning("FORKBASE.new"), std::vector<std::string>{});
  EXPECT_EQ(mode(), 0640u);
}

// A FORKBASE that is a link to a database kept elsewhere (one shared by
// several folders) stays a link: the file it names is replaced, as the
// append writes to it, and its backup is kept beside that file.
TEST_F(ReplaceFoodFileTest, ALinkedDatabaseIsReplacedWhereItIs) {
  std::filesystem::create_directory(path("shared"));
  write(kOld, "shared/FORKBASE");
  // The fixture has already made a plain FORKBASE here, and a symlink cannot be created over an
  // existing name.
  std::filesystem::remove(path());
  std::filesystem::create_symlink(path("shared/FORKBASE"), path());
  const ReplaceResult result = replace(kOld, kEdited);
  EXPECT_EQ(result.status, Status::kWritten) << result.message;
  EXPECT_TRUE(std::filesystem::is_symlink(path()));
  EXPECT_EQ(contents("shared/FORKBASE"), kEdited);
  EXPECT_EQ(contents("shared/FORKBASE.BAK"), kOld);
  EXPECT_FALSE(exists("FORKBASE.BAK"));
  EXPECT_EQ(names_beginning("FORKBASE.new"), std::vector<std::string>{});
  EXPECT_EQ(names_beginning("FORKBASE.new", "shared"), std::vector<std::string>{});
}

// The file still begins with the loaded bytes, so what follows them counts as appended: 72 edited
// bytes plus the 36 new ones are expected, and `written` must include that tail too.
TEST_F(ReplaceFoodFileTest, RecordsAppendedSinceTheReadAreKeptBehindTheChanges) {
  const std::string appended = record("dates");
  write(kOld + appended);
  const ReplaceResult result = replace(kOld, kEdited);
  EXPECT_EQ(result.status, Status::kWritten) << result.message;
  EXPECT_EQ(contents(), kEdited + appended);
  EXPECT_EQ(result.written, kEdited + appended);
}

// Only the middle record differs and the length stays 108 bytes, so comparing sizes alone would
// miss the change.
TEST_F(ReplaceFoodFileTest, AFileChangedOtherwiseSinceTheReadIsNotWritten) {
  const std::string other = record("apple") + record("bagel") + record("cheese");
  write(other);
  const ReplaceResult result = replace(kOld, kEdited);
  EXPECT_EQ(result.status, Status::kChanged);
  EXPECT_EQ(result.message, "FORKBASE was not written: another program changed it since it was read.");
  EXPECT_EQ(contents(), other);
  EXPECT_FALSE(exists("FORKBASE.BAK"));
}

// The lock an append holds while it writes its record: forkedit does not
// wait for it, and writes nothing.
TEST_F(ReplaceFoodFileTest, NothingIsWrittenWhileAnotherCopyHoldsTheLock) {
  const int held = ::open(path().c_str(), O_RDWR | O_CLOEXEC);
  // An flock belongs to the open file description, so this descriptor conflicts with one that
  // replace opens itself, even within one process.
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  const ReplaceResult result = replace(kOld, kEdited);
  EXPECT_EQ(result.status, Status::kBusy);
  EXPECT_EQ(result.message, "FORKBASE was not written: another program is using it; try again soon.");
  EXPECT_EQ(contents(), kOld);
  EXPECT_EQ(names_beginning("FORKBASE.new"), std::vector<std::string>{});
  EXPECT_FALSE(exists("FORKBASE.BAK"));

  ::close(held);
  // Closing the descriptor released the lock, so the same call now succeeds.
  EXPECT_EQ(replace(kOld, kEdited).status, Status::kWritten);
}

TEST_F(ReplaceFoodFileTest, ACrashWhileTheNewFileIsWrittenLeavesTheOldFileWhole) {
  // The largest budget is one byte short of the new text: with all 72 bytes allowed, no further
  // write would be needed and nothing would throw.
  for (const std::size_t budget : {std::size_t{0}, std::size_t{1}, std::size_t{kRecordSize},
                                   std::size_t{kRecordSize + 17}, kEdited.size() - 1}) {
    SCOPED_TRACE("crash after " + std::to_string(budget) + " bytes");
    StoppingFiles crashing(budget, StoppingFiles::Then::kCrash);
    EXPECT_THROW(static_cast<void>(replace(kOld, kEdited, &crashing)), SimulatedCrash);
    EXPECT_EQ(contents(), kOld);
    // Nothing but the new file under its own name is beside the old file
    // (the unwinding takes even that away).
    const std::vector<std::string> left = names_beginning("FORKBASE.new-");
    ASSERT_LE(left.size(), 1u);
    // Cleared so that the next round counts only its own leftovers.
    for (const std::string& name : left) std::filesystem::remove(path(name));

    // What the crash left beside it is no obstacle to the next try, and the
    // load still reads the old foods.
    std::string error;
    const auto loaded = make_food_file(path())->read(100000, &error);
    ASSERT_TRUE(loaded.has_value()) << error;
    EXPECT_EQ(loaded->bytes, kOld);
  }
  EXPECT_EQ(replace(kOld, kEdited).status, Status::kWritten);
  EXPECT_EQ(contents(), kEdited);
  EXPECT_EQ(names_beginning("FORKBASE.new"), std::vector<std::string>{});
}

TEST_F(ReplaceFoodFileTest, AFullDiskIsReportedAndLeavesNothingBehind) {
  // With no room the first write fails; with 40 bytes one record and 4 bytes of the next get
  // through before the failure. Both must give the same message and remove the partial file.
  for (const std::size_t room : {std::size_t{0}, std::size_t{40}}) {
    SCOPED_TRACE("room for " + std::to_string(room) + " bytes");
    StoppingFiles full(room, StoppingFiles::Then::kDiskFull);
    const ReplaceResult result = replace(kOld, kEdited, &full);
    EXPECT_EQ(result.status, Status::kFailed);
    EXPECT_EQ(result.message, "FORKBASE was not written: No space left on device.");
    EXPECT_EQ(contents(), kOld);
    EXPECT_EQ(names_beginning("FORKBASE.new"), std::vector<std::string>{});
  }
}

TEST_F(ReplaceFoodFileTest, AMissingFileIsNeitherReadNorCreated) {
  std::string error;
  EXPECT_FALSE(
      make_food_file(path("NOBASE"))->read_existing(1000, &error, WhenMissing::kCannotOpen).has_value());
  EXPECT_EQ(error,
            "NOBASE is not in this folder: start forkwise here once, which puts the shipped foods in it.");
  // The loaded text is empty, so the missing file cannot be taken for one whose contents changed.
  const ReplaceResult result = make_food_file(path("NOBASE"))->replace("", kEdited);
  EXPECT_EQ(result.status, Status::kFailed);
  EXPECT_EQ(result.message, "NOBASE was not written: No such file or directory.");
  EXPECT_FALSE(exists("NOBASE"));
  EXPECT_FALSE(exists("NOBASE.NEW"));
}

TEST_F(ReplaceFoodFileTest, ReadGivesTheWholeLengthButAtMostTheBytesAsked) {
  std::string error;
  const auto contents = make_food_file(path())->read_existing(kRecordSize, &error, WhenMissing::kCannotOpen);
  ASSERT_TRUE(contents.has_value()) << error;
  EXPECT_EQ(contents->length, kOld.size());
  EXPECT_EQ(contents->bytes, record("apple"));
}

}  // namespace
}  // namespace forkwise
