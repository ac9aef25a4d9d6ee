// A file system for tests that makes one chosen call fail, as a full disk,
// a failing device or a lock already held would, and otherwise does what
// the real one does. It records every call, so a test can fail each call of
// a write in turn and check what the program does after each.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace forkwise::testing {

enum class FileCall {
  kOpen,
  kClose,
  kRead,
  kWrite,
  kFlush,
  kSync,
  kTruncate,
  kSetMode,
  kStatus,
  kLock,
  kRename,
  kLink,
  kRemove,
  kReadLink,
  kMakeFolder,
  kListFolder,
};

// The call's name, for a test's messages: "open", "flush", ...
std::string_view name_of(FileCall call);

// One call as it was made, with the path it named, if any (for a call on a
// descriptor, the path it was opened by).
struct MadeCall {
  FileCall call;
  std::string path;
  bool failed = false;
};

class FailingFileSystem : public FileSystem {
 public:
  // Over the real file system.
  FailingFileSystem();

  // Call number `number` (counted from 1 over every call) fails with `error`.
  void fail_call(int number, int error);
  // Every call from number `number` on fails with `error`, as a disk that
  // has gone does: the undo and clean-up after the first failure fail too.
  void fail_from(int number, int error);
  // The `nth` call (from 1) of this kind fails with `error`.
  void fail(FileCall kind, int error, int nth = 1);
  // The `nth` write (from 1) writes only its first `taken` bytes and says so,
  // as a disk that fills up in the middle does.
  void cut_write(std::size_t taken, int nth = 1);

  // Every call made so far, in order.
  const std::vector<MadeCall>& calls() const { return calls_; }
  // Just the kinds, in order.
  std::vector<FileCall> kinds() const;
  // Whether a call was made to fail (or cut).
  bool failed_one() const;
  // Runs before each call is made (one that is to fail too): a test looks at
  // the disk here in the middle of a write.
  std::function<void(FileCall)> before_call;

  int open(const std::string& path, int flags, mode_t mode) override;
  int close(int fd) override;
  ssize_t read_at(int fd, char* bytes, std::size_t size, off_t offset) override;
  ssize_t write(int fd, const char* bytes, std::size_t size) override;
  ssize_t write_at(int fd, const char* bytes, std::size_t size, off_t offset) override;
  int flush(int fd) override;
  int sync(int fd) override;
  int truncate(int fd, off_t length) override;
  int set_mode(int fd, mode_t mode) override;
  int status(int fd, struct stat* result) override;
  int status(const std::string& path, struct stat* result) override;
  int link_status(const std::string& path, struct stat* result) override;
  int lock(int fd, FileLock kind) override;
  int rename(const std::string& from, const std::string& to) override;
  int rename_if_free(const std::string& from, const std::string& to) override;
  int link(const std::string& from, const std::string& to) override;
  int remove(const std::string& path) override;
  int read_link(const std::string& path, std::string* target) override;
  int make_folder(const std::string& path, mode_t mode) override;
  int list_folder(const std::string& path, std::vector<std::string>* names) override;
  uid_t user() override;

 private:
  struct Fault {
    std::optional<int> number;  // of every call, or else
    bool onwards = false;       // and every call after it
    FileCall kind = FileCall::kOpen;
    int nth = 1;  // of this kind
    int error = 0;
    std::optional<std::size_t> taken;  // a cut write
  };
  // Records the call; the fault that hits it, if one does.
  const Fault* begin(FileCall call, std::string path = {});
  ssize_t written(const Fault* fault, int fd, const char* bytes, std::size_t size, const off_t* offset);

  std::string path_of(int fd) const;

  std::unique_ptr<FileSystem> real_;
  std::map<int, std::string> opened_;
  std::vector<Fault> faults_;
  std::vector<MadeCall> calls_;
};

}  // namespace forkwise::testing
