#include "printview/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/new_file.h"

namespace forkwise {

namespace {

constexpr mode_t kNewFileMode = 0666;  // as the umask allows
constexpr mode_t kNewFolderMode = 0777;
constexpr std::size_t kBufferSize = 64 * 1024;

std::string describe(const std::string& path, int error) { return path + ": " + std::strerror(error); }

bool is_folder(FileSystem& files, const std::string& target) {
  struct stat info {};
  // The slash decides without a look at the disk, so a missing "out/" is a folder to be made while
  // a missing "out" is a file.
  return target.ends_with('/') || (files.status(target, &info) == 0 && S_ISDIR(info.st_mode));
}

// Makes the folder and those it is in, where they are missing; 0, or the
// error number of the one that could not be made.
int make_folders(FileSystem& files, const std::string& folder) {
  for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
    const std::string part = folder.substr(0, end);
    struct stat info {};
    if (!part.empty() && files.make_folder(part, kNewFolderMode) != 0 && errno != EEXIST) return errno;
    if (!part.empty() && (files.status(part, &info) != 0 || !S_ISDIR(info.st_mode)))
      return files.status(part, &info) != 0 ? errno : ENOTDIR;
    if (end == std::string::npos) return 0;
  }
}

}  // namespace

std::string report_file_name(int n) { return "report-" + std::to_string(n) + ".pdf"; }

std::unique_ptr<OutputFile> OutputFile::open(FileSystem& files, const std::string& target,
                                             std::string& error) {
  if (!is_folder(files, target)) {
    const LinkEnd end = follow_links(files, target);
    if (end.refused) {
      error = target + ": " + end.refused->why;
      return nullptr;
    }
    struct stat info {};
    const bool there = files.status(end.path, &info) == 0;
    const auto in_place = [&]() -> std::unique_ptr<OutputFile> {
      OpenFile file(files, files.open(end.path, O_WRONLY | O_TRUNC | O_CLOEXEC, 0));
      if (!file.valid()) {
        error = describe(target, errno);
        return nullptr;
      }
      return std::make_unique<OutputFile>(files, nullptr, std::move(file), target, false);
    };
    if (there && !S_ISREG(info.st_mode)) return in_place();
    // What copies that were killed left beside it goes first.
    DurableFile(files, end.path).remove_leftovers();
    auto fresh = std::make_unique<NewFile>(files, end.path, kNewFileMode);
    // A file one may write in a folder one may not: written in place, as
    // the only way there is.
    if (!fresh->valid() && fresh->outcome().error == EACCES && there) return in_place();
    if (!fresh->valid()) {
      error = target + ": " + fresh->outcome().why;
      return nullptr;
    }
    // A file written over keeps who may read it.
    if (there) fresh->keep_mode(info.st_mode & 07777);
    return std::make_unique<OutputFile>(files, std::move(fresh), OpenFile(), target, false);
  }
  const std::string folder = target.ends_with('/') ? target : target + "/";
  if (const int failed = make_folders(files, folder.substr(0, folder.size() - 1)); failed != 0) {
    error = target + ": " + std::strerror(failed);
    return nullptr;
  }
  // Creating the file takes its name in one step, so two jobs at once never
  // take the same; the document is put in its place at commit().
  for (int n = 1;; ++n) {
    const std::string path = folder + report_file_name(n);
    OpenFile taken = create_new_file(files, path, O_WRONLY, kNewFileMode);
    if (!taken.valid() && errno == EEXIST) continue;
    if (!taken.valid() || taken.close() != 0) {
      error = describe(path, errno);
      static_cast<void>(files.remove(path));  // a name taken and not used goes again, if it can
      return nullptr;
    }
    auto fresh = std::make_unique<NewFile>(files, path, kNewFileMode);
    if (!fresh->valid()) {
      error = path + ": " + fresh->outcome().why;
      static_cast<void>(files.remove(path));
      return nullptr;
    }
    return std::make_unique<OutputFile>(files, std::move(fresh), OpenFile(), path, true);
  }
}

OutputFile::OutputFile(FileSystem& files, std::unique_ptr<NewFile> fresh, OpenFile in_place, std::string path,
                       bool made)
    : files_(files),
      fresh_(std::move(fresh)),
      in_place_(std::move(in_place)),
      path_(std::move(path)),
      made_(made) {
  buffer_.reserve(kBufferSize);
}

OutputFile::~OutputFile() {
  if (!done_) discard();
}

bool OutputFile::fail(int error) {
  // Keeps the first failure, since later ones in commit() may merely follow from it. Returning
  // false lets callers pass the result straight on.
  if (error_.empty()) error_ = describe(path_, error);
  return false;
}

bool OutputFile::fail(const FileOutcome& outcome) {
  if (error_.empty()) error_ = path_ + ": " + outcome.why;
  return false;
}

bool OutputFile::write(std::string_view bytes) {
  if (!error_.empty() || done_) return false;
  // With 60,000 bytes held, 10,000 more would exceed 65,536, so the held ones go out first and the
  // new ones start the buffer again.
  if (buffer_.size() + bytes.size() > kBufferSize && !flush()) return false;
  // A piece this large skips the buffer. Order is kept, because anything held before it was
  // flushed by the line above.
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
  if (bytes.empty()) return true;
  const FileOutcome written =
      fresh_ ? fresh_->write(bytes) : forkwise::write_all(files_, in_place_.get(), bytes);
  return written.ok() || fail(written);
}

bool OutputFile::commit() {
  if (done_) return error_.empty();
  if (!error_.empty() || !flush()) {
    discard();
    return false;
  }
  if (fresh_) {
    const FileOutcome committed = fresh_->commit();
    if (!committed.ok()) fail(committed);
    note_ = committed.note;
  } else if (in_place_.close() != 0) {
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
  if (fresh_) fresh_->discard();
  static_cast<void>(in_place_.close());
  if (made_) static_cast<void>(files_.remove(path_));
}

}  // namespace forkwise
