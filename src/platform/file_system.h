// The calls every program makes on files it writes: FORKBASE's append and
// whole rewrite, the printer's file, forkprint's outputs. They all go
// through a FileSystem, so a test can make any one of them fail as a full
// disk or a failing device would and see what the program does then.
//
// The calls keep the shape of the system calls they stand for: a result of
// -1 (or a count of bytes) and errno. A descriptor they give is a real one,
// closed through close() (or an OpenFile). Every call is retried by the real
// file system when a signal interrupts it, so callers never see EINTR.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace forkwise {

// What a lock() asks for. Locks are advisory and belong to the open file:
// two opens of one file, in one program or two, exclude each other.
enum class FileLock {
  kShared,          // readers: waits while another holds the exclusive lock
  kExclusive,       // one writer: waits while another holds any lock
  kExclusiveNoWait  // the same, but fails at once with EWOULDBLOCK instead of waiting
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens `path` with open(2) `flags`; a file it creates gets `mode` (less
  // the creation mask). A descriptor, or -1 with errno.
  [[nodiscard]] virtual int open(const std::string& path, int flags, mode_t mode) = 0;
  // Closes the descriptor, releasing its locks. 0, or -1 with errno (a
  // write the system kept back may be reported here); closed either way.
  [[nodiscard]] virtual int close(int fd) = 0;
  // Reads at most `size` bytes at `offset`, leaving the file offset alone.
  // The count read (0 at the end of the file), or -1 with errno.
  [[nodiscard]] virtual ssize_t read_at(int fd, char* bytes, std::size_t size, off_t offset) = 0;
  // Writes at most `size` bytes at the file offset (at the end for
  // O_APPEND). The count written, which may be fewer than asked (a full
  // disk, a file size limit, a device that takes part), or -1 with errno.
  [[nodiscard]] virtual ssize_t write(int fd, const char* bytes, std::size_t size) = 0;
  // The same at `offset`, leaving the file offset alone.
  [[nodiscard]] virtual ssize_t write_at(int fd, const char* bytes, std::size_t size, off_t offset) = 0;
  // The bytes written so far are on the disk, and with them the length of
  // the file (fdatasync). 0, or -1 with errno: then some may not be.
  [[nodiscard]] virtual int flush(int fd) = 0;
  // Everything of the file is on the disk: its bytes and its other state,
  // and for a folder the names in it (fsync). 0, or -1 with errno.
  [[nodiscard]] virtual int sync(int fd) = 0;
  // Cuts the file to `length` bytes (or fills it up with zeros to it).
  [[nodiscard]] virtual int truncate(int fd, off_t length) = 0;
  // Gives the open file these permission bits, whatever the creation mask.
  [[nodiscard]] virtual int set_mode(int fd, mode_t mode) = 0;
  // The state of the open file (fstat).
  [[nodiscard]] virtual int status(int fd, struct stat* result) = 0;
  // The state of the file `path` names, following links (stat), or of the
  // name itself, a link as a link (lstat).
  [[nodiscard]] virtual int status(const std::string& path, struct stat* result) = 0;
  [[nodiscard]] virtual int link_status(const std::string& path, struct stat* result) = 0;
  // Takes the lock; see FileLock. 0, or -1 with errno (EWOULDBLOCK when
  // kExclusiveNoWait finds it held, ENOLCK/EOPNOTSUPP where the file system
  // has no locks).
  [[nodiscard]] virtual int lock(int fd, FileLock kind) = 0;
  // Gives the file `from` the name `to` in one step, replacing a file of
  // that name (rename); `to` names the old file or the new one at every
  // moment, never neither.
  [[nodiscard]] virtual int rename(const std::string& from, const std::string& to) = 0;
  // The same, but only when `to` is free: EEXIST when it is not, and
  // EINVAL/ENOSYS where the file system cannot tell (renameat2 NOREPLACE).
  [[nodiscard]] virtual int rename_if_free(const std::string& from, const std::string& to) = 0;
  // A second name `to` for the file `from` (link); EEXIST when `to` is
  // taken, EPERM/EXDEV where the file system has no such names.
  [[nodiscard]] virtual int link(const std::string& from, const std::string& to) = 0;
  // Removes the name (unlink); the file goes with its last name and close.
  [[nodiscard]] virtual int remove(const std::string& path) = 0;
  // What the link `path` names, as written in it (readlink): 0 and
  // `target` set, or -1 with errno (EINVAL when it is no link).
  [[nodiscard]] virtual int read_link(const std::string& path, std::string* target) = 0;
  // Makes the folder `path` with `mode` (less the creation mask) (mkdir);
  // EEXIST when a name stands there.
  [[nodiscard]] virtual int make_folder(const std::string& path, mode_t mode) = 0;
  // The names in the folder `path`, without "." and "..", in no order.
  [[nodiscard]] virtual int list_folder(const std::string& path, std::vector<std::string>* names) = 0;
  // The user the program writes files for (the effective user id): whose
  // links it may follow in a shared folder.
  [[nodiscard]] virtual uid_t user() = 0;
};

// The operating system's files. From then on the program ignores SIGXFSZ:
// a write past the file-size limit fails with EFBIG.
std::unique_ptr<FileSystem> make_posix_file_system();

// One open descriptor of a FileSystem, closed when dropped.
class OpenFile {
 public:
  OpenFile() = default;
  OpenFile(FileSystem& files, int fd) : files_(&files), fd_(fd) {}
  OpenFile(OpenFile&& other) noexcept : files_(other.files_), fd_(std::exchange(other.fd_, -1)) {}
  OpenFile& operator=(OpenFile&& other) noexcept {
    if (this != &other) {
      static_cast<void>(close());  // an open file given up: nothing to report
      files_ = other.files_;
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() { static_cast<void>(close()); }  // a step that needs the close's result closes it itself

  [[nodiscard]] int get() const { return fd_; }
  [[nodiscard]] bool valid() const { return fd_ >= 0; }
  // Closes it now: the close's result (0, or -1 with errno), 0 when closed already.
  [[nodiscard]] int close() {
    if (fd_ < 0 || files_ == nullptr) return 0;
    return files_->close(std::exchange(fd_, -1));
  }

 private:
  FileSystem* files_ = nullptr;
  int fd_ = -1;
};

}  // namespace forkwise
