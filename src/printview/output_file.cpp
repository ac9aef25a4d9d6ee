#include "printview/output_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace forkwise {

namespace {

constexpr mode_t kNewFileMode = 0666;  // as the umask allows
constexpr std::size_t kBufferSize = 64 * 1024;
constexpr int kMostLinks = 40;

std::string describe(const std::string& path, int error) { return path + ": " + std::strerror(error); }

bool is_folder(FileSystem& files, const std::string& target) {
  struct stat info {};
  return target.ends_with('/') || (files.status(target, &info) == 0 && S_ISDIR(info.st_mode));
}

// The file a chain of links ends at (the name itself when it is no link),
// whether that file is there or not.
std::filesystem::path end_of_links(const std::filesystem::path& name) {
  std::filesystem::path path = name;
  std::error_code error;
  for (int i = 0; i < kMostLinks && std::filesystem::is_symlink(std::filesystem::symlink_status(path, error));
       ++i) {
    const std::filesystem::path target = std::filesystem::read_symlink(path, error);
    if (error) break;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path;
}

// A name nobody can guess beside `path`.
std::string unguessable_name_beside(const std::filesystem::path& path) {
  unsigned char random[8] = {};
  std::size_t got = 0;
  while (got < sizeof random) {
    const ssize_t n = ::getrandom(random + got, sizeof random - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string suffix;
  for (const unsigned char byte : random) {
    suffix += kHex[byte >> 4];
    suffix += kHex[byte & 15];
  }
  std::filesystem::path name = path;
  name.replace_filename("." + path.filename().string() + "." + suffix + ".part");
  return name.string();
}

// A temporary file beside `path`, made afresh (never one that was there, nor
// a link planted under its name); -1 with errno set when there is none.
int create_beside(FileSystem& files, const std::filesystem::path& path, std::string& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = unguessable_name_beside(path);
    const int fd = files.open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

std::string report_file_name(int n) { return "report-" + std::to_string(n) + ".pdf"; }

std::unique_ptr<OutputFile> OutputFile::open(FileSystem& files, const std::string& target,
                                             std::string& error) {
  std::string temporary;
  if (!is_folder(files, target)) {
    const std::filesystem::path file = end_of_links(target);
    struct stat info {};
    const bool there = files.status(file.string(), &info) == 0;
    if (there && !S_ISREG(info.st_mode)) {
      const int fd = files.open(target, O_WRONLY | O_TRUNC | O_CLOEXEC, 0);
      if (fd < 0) {
        error = describe(target, errno);
        return nullptr;
      }
      return std::make_unique<OutputFile>(files, fd, target, target, "", false, -1);
    }
    const int fd = create_beside(files, file, temporary);
    if (fd < 0 && errno == EACCES && there) {
      // A file one may write in a folder one may not: written in place, as
      // the only way there is.
      const int in_place = files.open(target, O_WRONLY | O_TRUNC | O_CLOEXEC, 0);
      if (in_place >= 0) return std::make_unique<OutputFile>(files, in_place, target, target, "", false, -1);
    }
    if (fd < 0) {
      error = describe(target, errno);
      return nullptr;
    }
    // A file written over keeps who may read it.
    const int mode = there ? static_cast<int>(info.st_mode & 07777) : -1;
    return std::make_unique<OutputFile>(files, fd, target, file.string(), temporary, false, mode);
  }
  std::error_code made;
  std::filesystem::create_directories(target, made);
  if (made) {
    error = target + ": " + made.message();
    return nullptr;
  }
  const std::string folder = target.ends_with('/') ? target : target + "/";
  // O_EXCL makes taking a name and creating its file one step; the document
  // is put in its place at commit().
  for (int n = 1;; ++n) {
    const std::string path = folder + report_file_name(n);
    const int taken = files.open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    if (taken < 0 && errno == EEXIST) continue;
    if (taken < 0) {
      error = describe(path, errno);
      return nullptr;
    }
    static_cast<void>(files.close(taken));  // an empty file that only holds the name
    const int fd = create_beside(files, path, temporary);
    if (fd < 0) {
      error = describe(path, errno);
      static_cast<void>(files.remove(path));  // the name taken goes again, if it can
      return nullptr;
    }
    return std::make_unique<OutputFile>(files, fd, path, path, temporary, true, -1);
  }
}

OutputFile::OutputFile(FileSystem& files, int fd, std::string path, std::string file, std::string temporary,
                       bool made, int mode)
    : files_(files),
      fd_(fd),
      path_(std::move(path)),
      file_(std::move(file)),
      temporary_(std::move(temporary)),
      made_(made),
      mode_(mode) {
  buffer_.reserve(kBufferSize);
}

OutputFile::~OutputFile() {
  if (!done_) discard();
}

bool OutputFile::fail(int error) {
  if (error_.empty()) error_ = describe(path_, error);
  return false;
}

bool OutputFile::write(std::string_view bytes) {
  if (!error_.empty() || done_) return false;
  if (buffer_.size() + bytes.size() > kBufferSize && !flush()) return false;
  if (bytes.size() >= kBufferSize) return write_all(bytes);
  buffer_.append(bytes);
  return true;
}

bool OutputFile::flush() {
  const bool written = write_all(buffer_);
  buffer_.clear();
  return written;
}

bool OutputFile::write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = files_.write(fd_, bytes.data(), bytes.size());
    if (written <= 0) return fail(written < 0 ? errno : ENOSPC);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool OutputFile::commit() {
  if (done_) return error_.empty();
  if (!error_.empty() || !flush()) {
    discard();
    return false;
  }
  const bool to_disk = temporary_.empty() || files_.sync(fd_) == 0;
  if (!to_disk) fail(errno);
  if (to_disk && mode_ >= 0 && files_.set_mode(fd_, static_cast<mode_t>(mode_)) != 0) fail(errno);
  const int fd = fd_;
  fd_ = -1;
  if (files_.close(fd) != 0) fail(errno);
  if (error_.empty() && !temporary_.empty() && files_.rename(temporary_, file_) != 0) {
    fail(errno);
  }
  if (!error_.empty()) {
    discard();
    return false;
  }
  done_ = true;
  return true;
}

void OutputFile::discard() {
  if (done_) return;
  done_ = true;
  // What is given up has nothing to report: each step is tried.
  if (fd_ >= 0) static_cast<void>(files_.close(fd_));
  fd_ = -1;
  if (!temporary_.empty()) static_cast<void>(files_.remove(temporary_));
  if (made_) static_cast<void>(files_.remove(file_));
}

}  // namespace forkwise
