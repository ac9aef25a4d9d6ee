// The few things the FORKBASE files do with an open descriptor: own it for
// one step, retry a call a signal interrupted, tell whether it still names
// its path, and read it from its start.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "platform/same_file.h"

namespace forkwise {

// How often a file replaced while we waited for its lock is opened again.
inline constexpr int kReopenAttempts = 10;

// The system's words for an error number, for the messages on the screen.
inline std::string reason(int error_number) { return std::strerror(error_number); }

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      close();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { close(); }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }

 private:
  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int fd_;
};

// Retries a call that a signal interrupted.
template <typename Call>
auto restarting(Call call) {
  for (;;) {
    auto result = call();
    if (result >= 0 || errno != EINTR) return result;
  }
}

// True when the open file is still the one the path names. forkedit puts a
// new file in the place of FORKBASE while holding the lock on the old one; a
// copy that waited for that lock must let the old file go and open the new.
inline bool still_named_by(int fd, const std::string& path) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 && same_file(opened, named);
}

// At most `size` bytes from the start of the file (fewer when it is shorter
// than that now); empty with errno set when a read fails.
inline std::optional<std::string> read_from_start(int fd, std::size_t size) {
  std::string bytes(size, '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = restarting(
        [&] { return ::pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got)); });
    if (n < 0) return std::nullopt;
    if (n == 0) break;  // shorter than asked: it shrank meanwhile
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

}  // namespace forkwise
