/*
 * Checks the real file system against files on disk, then the failing one that other tests use to
 * provoke errors. Both are driven through the same calls, with an OpenFile holding each descriptor
 * and a temporary folder supplying the paths. Results follow the system-call manner, a negative
 * value with the reason in errno, so errno is read before another call can change it. The failing
 * file system has to be told what to fail or cut before the calls are made, and its record of
 * calls is compared with what the caller saw.
 */
#include "platform/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "support/failing_files.h"
#include "support/temp_folder.h"

namespace forkwise {
namespace {

using testing::FailingFileSystem;
using testing::FileCall;

class FileSystemTest : public ::testing::Test, protected testing::TempFolder {
 protected:
  FileSystemTest() : TempFolder("file_system") {}
};

// The locks the FORKBASE tests take themselves: two opens of one file
// exclude each other within one program as between two.
TEST_F(FileSystemTest, LocksOfTwoOpensOfOneFileExcludeEachOther) {
  write("x");
  const auto files = make_posix_file_system();
  OpenFile holder(*files, files->open(path(), O_RDWR | O_CLOEXEC, 0));
  OpenFile other(*files, files->open(path(), O_RDWR | O_CLOEXEC, 0));
  ASSERT_TRUE(holder.valid() && other.valid());
  // Shared locks coexist, so both opens get one. The exclusive request is then refused because of
  // the holder's lock alone: once the holder is closed, the same request succeeds.
  ASSERT_EQ(files->lock(holder.get(), FileLock::kShared), 0);
  EXPECT_EQ(files->lock(other.get(), FileLock::kShared), 0);
  EXPECT_EQ(files->lock(other.get(), FileLock::kExclusiveNoWait), -1);
  EXPECT_EQ(errno, EWOULDBLOCK);
  ASSERT_EQ(holder.close(), 0);
  EXPECT_EQ(files->lock(other.get(), FileLock::kExclusiveNoWait), 0);
}

TEST_F(FileSystemTest, RenameIfFreeNeverReplaces) {
  write("new", "NEW");
  write("old");
  const auto files = make_posix_file_system();
  EXPECT_EQ(files->rename_if_free(path("NEW"), path()), -1);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(contents(), "old");
  // The plain rename does replace, which shows that the refusal above came from the target's
  // existence and not from the paths.
  EXPECT_EQ(files->rename(path("NEW"), path()), 0);
  EXPECT_EQ(contents(), "new");
}

// A write of three parts: which call fails is the one chosen, with the error
// chosen, and the others do what the real ones do.
TEST_F(FileSystemTest, TheFailingFileSystemFailsTheCallChosen) {
  const struct {
    const char* what;
    void (*choose)(FailingFileSystem&);
    std::optional<FileCall> failed;  // none: every call does its work
    std::string written;
  } cases[] = {
      {"the third call", [](FailingFileSystem& f) { f.fail_call(3, ENOSPC); }, FileCall::kWrite, "ab"},
      {"the second write", [](FailingFileSystem& f) { f.fail(FileCall::kWrite, ENOSPC, 2); },
       FileCall::kWrite, "ab"},
      {"the flush", [](FailingFileSystem& f) { f.fail(FileCall::kFlush, ENOSPC); }, FileCall::kFlush,
       "abcdef"},
      {"nothing", [](FailingFileSystem&) {}, std::nullopt, "abcdef"},
      {"the open", [](FailingFileSystem& f) { f.fail(FileCall::kOpen, ENOSPC); }, FileCall::kOpen, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The open below passes no O_CREAT, so the file must exist already; this also clears what the
    // previous case wrote.
    write("");
    FailingFileSystem files;
    c.choose(files);
    // Written as a writer does: up to the first call that fails.
    std::vector<int> errors;
    // Takes a descriptor, a byte count or a status alike, and adds one entry per call, so
    // errors[i] belongs to calls[i].
    const auto ok = [&](long result) {
      errors.push_back(result < 0 ? errno : 0);
      return result >= 0;
    };
    OpenFile file(files, files.open(path(), O_WRONLY | O_CLOEXEC, 0));
    if (ok(file.get())) {
      bool going = true;
      for (const char* part : {"ab", "cd", "ef"}) going = going && ok(files.write(file.get(), part, 2));
      if (going) ok(files.flush(file.get()));
    }
    EXPECT_EQ(file.close(), 0);

    EXPECT_EQ(contents(), c.written);
    const auto& calls = files.calls();
    // The close does not go through ok, so the record may be longer than errors, but a shorter one
    // would make the indexing below run past its end.
    ASSERT_GE(calls.size(), errors.size());
    for (std::size_t i = 0; i < errors.size(); ++i) {
      SCOPED_TRACE(std::string(name_of(calls[i].call)));
      // Only the last call noted may have failed, as the writer stops there. For "the third call"
      // the errors are 0, 0, ENOSPC: open, "ab", then "cd" refused.
      EXPECT_EQ(calls[i].failed, i + 1 == errors.size() && c.failed.has_value());
      EXPECT_EQ(errors[i], calls[i].failed ? ENOSPC : 0);
    }
    if (c.failed) {
      EXPECT_EQ(calls[errors.size() - 1].call, *c.failed);
    }
  }
}

TEST_F(FileSystemTest, ACutWriteTakesPartAndSaysHowMuch) {
  write("");
  FailingFileSystem files;
  files.cut_write(3);
  OpenFile file(files, files.open(path(), O_WRONLY | O_CLOEXEC, 0));
  // A cut write is a success with a short count, not an error. The cut applies once: "abc" is
  // taken, then "gh" whole, giving "abcgh".
  EXPECT_EQ(files.write(file.get(), "abcdef", 6), 3);
  EXPECT_EQ(files.write(file.get(), "gh", 2), 2);
  EXPECT_EQ(contents(), "abcgh");
}

}  // namespace
}  // namespace forkwise
