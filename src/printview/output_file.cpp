#include "printview/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace forkwise {

namespace {

std::string describe(const std::string& path, int error) { return path + ": " + std::strerror(error); }

bool is_folder(const std::string& target) {
  struct stat info {};
  return target.ends_with('/') || (::stat(target.c_str(), &info) == 0 && S_ISDIR(info.st_mode));
}

}  // namespace

std::string report_file_name(int n) { return "report-" + std::to_string(n) + ".pdf"; }

std::unique_ptr<OutputFile> OutputFile::open(const std::string& target, std::string& error) {
  constexpr mode_t kMode = 0666;  // as the umask allows
  if (!is_folder(target)) {
    // A file made here may be removed again; one that was there (the user's,
    // a link, a device) is only written to.
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kMode);
    const bool made = fd >= 0;
    if (!made && errno == EEXIST) fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
      error = describe(target, errno);
      return nullptr;
    }
    return std::make_unique<OutputFile>(fd, target, made);
  }
  std::error_code made;
  std::filesystem::create_directories(target, made);
  if (made) {
    error = target + ": " + made.message();
    return nullptr;
  }
  const std::string folder = target.ends_with('/') ? target : target + "/";
  // O_EXCL makes taking a name and creating its file one step.
  for (int n = 1;; ++n) {
    const std::string path = folder + report_file_name(n);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kMode);
    if (fd >= 0) return std::make_unique<OutputFile>(fd, path, true);
    if (errno != EEXIST) {
      error = describe(path, errno);
      return nullptr;
    }
  }
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool OutputFile::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      error_ = describe(path_, errno);
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool OutputFile::close() {
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    error_ = describe(path_, errno);
    return false;
  }
  return true;
}

void OutputFile::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (made_) ::unlink(path_.c_str());
}

}  // namespace forkwise
