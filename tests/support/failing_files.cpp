/*
 * Passes file system calls through to the real POSIX one while numbering them and making chosen
 * ones fail. Faults are queued first by the setup methods, either by overall call number or by
 * kind and occurrence. Each counted operation then goes through begin(), which records the call
 * and returns the matching fault, if there is one. With a fault, most operations return -1 with
 * errno already set and never reach the real system; close and shortened writes are the
 * exceptions. Descriptors are mapped back to the path they were opened with, so that calls on them
 * are recorded under that path.
 */
#include "support/failing_files.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>

namespace forkwise::testing {

std::string_view name_of(FileCall call) {
  // Indexed by the enum's value, so the names must stay in the order in which FileCall declares
  // its members.
  constexpr std::string_view kNames[] = {
      "open",   "close", "read",   "write", "flush",  "sync",      "truncate",    "set_mode",
      "status", "lock",  "rename", "link",  "remove", "read_link", "make_folder", "list_folder"};
  return kNames[static_cast<int>(call)];
}

FailingFileSystem::FailingFileSystem() : real_(make_posix_file_system()) {}

void FailingFileSystem::fail_call(int number, int error) {
  // A fault with a number is matched by that number alone; the kind and occurrence given here are
  // just fillers.
  faults_.push_back({number, false, {}, 1, error, {}});
}

void FailingFileSystem::fail_from(int number, int error) {
  faults_.push_back({number, true, {}, 1, error, {}});
}

void FailingFileSystem::fail(FileCall kind, int error, int nth) {
  faults_.push_back({std::nullopt, false, kind, nth, error, {}});
}

void FailingFileSystem::cut_write(std::size_t taken, int nth) {
  // The error is 0 because a short write is not an error: the caller sees a smaller count, not -1.
  faults_.push_back({std::nullopt, false, FileCall::kWrite, nth, 0, taken});
}

std::vector<FileCall> FailingFileSystem::kinds() const {
  std::vector<FileCall> kinds;
  for (const MadeCall& made : calls_) kinds.push_back(made.call);
  return kinds;
}

bool FailingFileSystem::failed_one() const {
  // Shortened writes count too, since begin() marks every call that matches a fault.
  return std::any_of(calls_.begin(), calls_.end(), [](const MadeCall& made) { return made.failed; });
}

// The hook runs before the call is recorded, so calls_ does not yet hold it. Counting comes after
// recording, so both numbers start at 1 and include the current call. When several faults match,
// the one added first wins.
const FailingFileSystem::Fault* FailingFileSystem::begin(FileCall call, std::string path) {
  if (before_call) before_call(call);
  calls_.push_back({call, std::move(path)});
  const int number = static_cast<int>(calls_.size());
  const int of_kind = static_cast<int>(std::count_if(
      calls_.begin(), calls_.end(), [call](const MadeCall& made) { return made.call == call; }));
  for (const Fault& fault : faults_) {
    // With number 3, fail_call hits call 3 alone, while fail_from hits 3, 4, 5 and so on. A fault
    // by kind hits just its nth call of that kind.
    const bool hit = fault.number ? *fault.number == number || (fault.onwards && number > *fault.number)
                                  : fault.kind == call && fault.nth == of_kind;
    if (hit) {
      calls_.back().failed = true;
      errno = fault.error;
      return &fault;
    }
  }
  return nullptr;
}

ssize_t FailingFileSystem::written(const Fault* fault, int fd, const char* bytes, std::size_t size,
                                   const off_t* offset) {
  // A fault without a byte count is a plain failure. With one, at most that many bytes are really
  // written: a limit of 3 turns a 10-byte write into 3, but leaves a 2-byte write whole. A limit
  // of 0 returns 0 without a real write.
  if (fault != nullptr && !fault->taken) return -1;
  const std::size_t asked = fault != nullptr ? std::min(size, *fault->taken) : size;
  if (asked == 0 && fault != nullptr) return 0;
  return offset != nullptr ? real_->write_at(fd, bytes, asked, *offset) : real_->write(fd, bytes, asked);
}

int FailingFileSystem::open(const std::string& path, int flags, mode_t mode) {
  if (begin(FileCall::kOpen, path)) return -1;
  const int fd = real_->open(path, flags, mode);
  // A reused descriptor number overwrites its old entry, which close() leaves in place.
  if (fd >= 0) opened_[fd] = path;
  return fd;
}

std::string FailingFileSystem::path_of(int fd) const {
  const auto found = opened_.find(fd);
  // Descriptors not opened through this object give an empty path.
  return found == opened_.end() ? std::string() : found->second;
}

int FailingFileSystem::close(int fd) {
  // Closed either way, as close(2) does.
  const Fault* fault = begin(FileCall::kClose, path_of(fd));
  // Saved because the real close may change errno, and the caller must see the fault's error.
  const int error = errno;
  const int result = real_->close(fd);
  if (fault == nullptr) return result;
  errno = error;
  return -1;
}

ssize_t FailingFileSystem::read_at(int fd, char* bytes, std::size_t size, off_t offset) {
  if (begin(FileCall::kRead, path_of(fd))) return -1;
  return real_->read_at(fd, bytes, size, offset);
}

ssize_t FailingFileSystem::write(int fd, const char* bytes, std::size_t size) {
  return written(begin(FileCall::kWrite, path_of(fd)), fd, bytes, size, nullptr);
}

ssize_t FailingFileSystem::write_at(int fd, const char* bytes, std::size_t size, off_t offset) {
  return written(begin(FileCall::kWrite, path_of(fd)), fd, bytes, size, &offset);
}

int FailingFileSystem::flush(int fd) { return begin(FileCall::kFlush, path_of(fd)) ? -1 : real_->flush(fd); }
int FailingFileSystem::sync(int fd) { return begin(FileCall::kSync, path_of(fd)) ? -1 : real_->sync(fd); }
int FailingFileSystem::truncate(int fd, off_t length) {
  return begin(FileCall::kTruncate, path_of(fd)) ? -1 : real_->truncate(fd, length);
}
int FailingFileSystem::set_mode(int fd, mode_t mode) {
  return begin(FileCall::kSetMode, path_of(fd)) ? -1 : real_->set_mode(fd, mode);
}
int FailingFileSystem::status(int fd, struct stat* result) {
  return begin(FileCall::kStatus, path_of(fd)) ? -1 : real_->status(fd, result);
}
int FailingFileSystem::status(const std::string& path, struct stat* result) {
  return begin(FileCall::kStatus, path) ? -1 : real_->status(path, result);
}
// Shares its kind with both status() calls, so an nth status fault counts all three together.
int FailingFileSystem::link_status(const std::string& path, struct stat* result) {
  return begin(FileCall::kStatus, path) ? -1 : real_->link_status(path, result);
}
int FailingFileSystem::lock(int fd, FileLock kind) {
  return begin(FileCall::kLock, path_of(fd)) ? -1 : real_->lock(fd, kind);
}
int FailingFileSystem::rename(const std::string& from, const std::string& to) {
  // Recorded under the target path, not the source, as are rename_if_free() and link().
  return begin(FileCall::kRename, to) ? -1 : real_->rename(from, to);
}
int FailingFileSystem::rename_if_free(const std::string& from, const std::string& to) {
  return begin(FileCall::kRename, to) ? -1 : real_->rename_if_free(from, to);
}
int FailingFileSystem::link(const std::string& from, const std::string& to) {
  return begin(FileCall::kLink, to) ? -1 : real_->link(from, to);
}
int FailingFileSystem::remove(const std::string& path) {
  return begin(FileCall::kRemove, path) ? -1 : real_->remove(path);
}
int FailingFileSystem::read_link(const std::string& path, std::string* target) {
  return begin(FileCall::kReadLink, path) ? -1 : real_->read_link(path, target);
}
int FailingFileSystem::make_folder(const std::string& path, mode_t mode) {
  return begin(FileCall::kMakeFolder, path) ? -1 : real_->make_folder(path, mode);
}
int FailingFileSystem::list_folder(const std::string& path, std::vector<std::string>* names) {
  return begin(FileCall::kListFolder, path) ? -1 : real_->list_folder(path, names);
}
// Bypasses begin(), so it takes no call number and cannot be made to fail.
uid_t FailingFileSystem::user() { return real_->user(); }

}  // namespace forkwise::testing
