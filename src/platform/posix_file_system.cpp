// The file system of the operating system, call for call.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace forkwise {
namespace {

// Retries a call that a signal interrupted.
template <typename Call>
auto restarting(Call call) {
  // The result is tested before errno, which means something only after a failure; any error but
  // EINTR goes back at once with errno untouched for the caller.
  for (;;) {
    auto result = call();
    if (result >= 0 || errno != EINTR) return result;
  }
}

int flock_operation(FileLock kind) {
  switch (kind) {
    case FileLock::kShared: return LOCK_SH;
    case FileLock::kExclusive: return LOCK_EX;
    // LOCK_NB makes flock fail with EWOULDBLOCK where another holds the lock; restarting passes
    // that on, since it repeats only EINTR.
    case FileLock::kExclusiveNoWait: return LOCK_EX | LOCK_NB;
  }
  // Reached only by a value outside the enumerators, which gets the strictest lock.
  return LOCK_EX;
}

class PosixFileSystem : public FileSystem {
 public:
  int open(const std::string& path, int flags, mode_t mode) override {
    return restarting([&] { return ::open(path.c_str(), flags, mode); });
  }
  // Never retried: the descriptor is gone even when close says EINTR.
  int close(int fd) override { return ::close(fd); }
  ssize_t read_at(int fd, char* bytes, std::size_t size, off_t offset) override {
    return restarting([&] { return ::pread(fd, bytes, size, offset); });
  }
  // May take fewer bytes than asked, so the caller must send the rest. EINTR comes only when
  // nothing was written, so a retry repeats no bytes.
  ssize_t write(int fd, const char* bytes, std::size_t size) override {
    return restarting([&] { return ::write(fd, bytes, size); });
  }
  ssize_t write_at(int fd, const char* bytes, std::size_t size, off_t offset) override {
    return restarting([&] { return ::pwrite(fd, bytes, size, offset); });
  }
  // Puts the data on the disk with what is needed to read it back, such as a new length; sync also
  // covers the rest, such as timestamps.
  int flush(int fd) override {
    return restarting([&] { return ::fdatasync(fd); });
  }
  int sync(int fd) override {
    return restarting([&] { return ::fsync(fd); });
  }
  int truncate(int fd, off_t length) override {
    return restarting([&] { return ::ftruncate(fd, length); });
  }
  int set_mode(int fd, mode_t mode) override {
    return restarting([&] { return ::fchmod(fd, mode); });
  }
  int status(int fd, struct stat* result) override { return ::fstat(fd, result); }
  int status(const std::string& path, struct stat* result) override { return ::stat(path.c_str(), result); }
  int link_status(const std::string& path, struct stat* result) override {
    return ::lstat(path.c_str(), result);
  }
  // The lock belongs to the open file, not the process: a second open of the same path conflicts
  // even within one program.
  int lock(int fd, FileLock kind) override {
    return restarting([&] { return ::flock(fd, flock_operation(kind)); });
  }
  int rename(const std::string& from, const std::string& to) override {
    return ::rename(from.c_str(), to.c_str());
  }
  // The check and the rename are one step in the kernel, so no name can appear in between; a taken
  // `to` fails with EEXIST.
  int rename_if_free(const std::string& from, const std::string& to) override {
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
  }
  int link(const std::string& from, const std::string& to) override {
    return ::link(from.c_str(), to.c_str());
  }
  int remove(const std::string& path) override { return ::unlink(path.c_str()); }
  int read_link(const std::string& path, std::string* target) override {
    std::array<char, 4096> buffer{};
    const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (length < 0) return -1;
    // readlink cuts a long target without saying so, so a full buffer may be a cut one: 4095 bytes
    // are accepted, 4096 refused.
    if (static_cast<std::size_t>(length) == buffer.size()) {
      errno = ENAMETOOLONG;
      return -1;
    }
    target->assign(buffer.data(), static_cast<std::size_t>(length));
    return 0;
  }
  int make_folder(const std::string& path, mode_t mode) override { return ::mkdir(path.c_str(), mode); }
  int list_folder(const std::string& path, std::vector<std::string>* names) override {
    DIR* folder = ::opendir(path.c_str());
    if (folder == nullptr) return -1;
    names->clear();
    // readdir returns null both at the end and on failure; only an errno cleared beforehand tells
    // them apart. After a failure `names` holds the entries read so far.
    errno = 0;
    while (const dirent* entry = ::readdir(folder)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names->push_back(name);
    }
    // Kept because closedir may change errno.
    const int error = errno;
    ::closedir(folder);
    errno = error;
    return error == 0 ? 0 : -1;
  }
  uid_t user() override { return ::geteuid(); }
};

}  // namespace

// The ignored signal holds for the whole process and survives exec, so open_command sets it back
// to the default in its child.
std::unique_ptr<FileSystem> make_posix_file_system() {
  // A write past the file-size limit (ulimit -f) fails with EFBIG, which is
  // said as a full disk is, instead of ending the program in the middle of
  // a write with the terminal in screen mode and a torn file behind.
  ::signal(SIGXFSZ, SIG_IGN);
  return std::make_unique<PosixFileSystem>();
}

}  // namespace forkwise
