#include "fooddb/whole_food_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "fooddb/posix_file.h"

namespace forkwise {

int FileCalls::open(const std::string& path, int flags, mode_t mode) {
  return ::open(path.c_str(), flags, mode);
}
ssize_t FileCalls::write(int fd, const char* bytes, std::size_t size) { return ::write(fd, bytes, size); }
int FileCalls::fsync(int fd) { return ::fsync(fd); }
int FileCalls::link(const std::string& from, const std::string& to) {
  return ::link(from.c_str(), to.c_str());
}
int FileCalls::rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str());
}
int FileCalls::unlink(const std::string& path) { return ::unlink(path.c_str()); }

namespace {

using Status = ReplaceResult::Status;

class PosixWholeFoodFile : public WholeFoodFile {
 public:
  PosixWholeFoodFile(std::string path, FileCalls* calls)
      : path_(std::move(path)), calls_(calls != nullptr ? *calls : real_calls_) {
    display_name_ = places(path_).name;
  }

  std::optional<FoodFileContents> read(std::uint64_t max_bytes, std::string* error) override {
    Descriptor fd;
    for (int attempt = 0; attempt < kReopenAttempts; ++attempt) {
      // O_NONBLOCK keeps a FIFO of that name from hanging the program.
      fd = Descriptor(restarting([&] { return ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); }));
      if (!fd.valid()) return fail(error, "cannot be opened: " + reason(errno));
      restarting([&] { return ::flock(fd.get(), LOCK_SH); });
      if (still_named_by(fd.get(), path_)) break;
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) return fail(error, "cannot be opened: " + reason(errno));
    if (!S_ISREG(status.st_mode)) return fail(error, "cannot be opened: it is not a regular file");
    FoodFileContents contents;
    contents.length = static_cast<std::uint64_t>(status.st_size);
    auto bytes = read_from_start(fd.get(), static_cast<std::size_t>(std::min(max_bytes, contents.length)));
    if (!bytes) return fail(error, "cannot be read: " + reason(errno));
    contents.bytes = std::move(*bytes);
    return contents;
  }

  ReplaceResult replace(std::string_view loaded, std::string_view replacement) override {
    Descriptor fd;
    for (int attempt = 0;; ++attempt) {
      if (attempt == kReopenAttempts) return not_written(Status::kFailed, "it keeps being replaced");
      fd = Descriptor(restarting([&] { return ::open(path_.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK); }));
      if (!fd.valid()) return not_written(Status::kFailed, reason(errno));
      // Never waits: a copy that holds the lock may hold it for long.
      if (restarting([&] { return ::flock(fd.get(), LOCK_EX | LOCK_NB); }) != 0) {
        if (errno == EWOULDBLOCK) {
          return not_written(Status::kBusy, "another program is using it; try again soon");
        }
        return not_written(Status::kFailed, reason(errno));
      }
      if (still_named_by(fd.get(), path_)) break;
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) return not_written(Status::kFailed, reason(errno));
    if (!S_ISREG(status.st_mode)) return not_written(Status::kFailed, "it is not a regular file");
    const std::optional<std::string> current =
        read_from_start(fd.get(), static_cast<std::size_t>(status.st_size));
    if (!current) return not_written(Status::kFailed, reason(errno));
    if (std::string_view(*current).substr(0, loaded.size()) != loaded) {
      return not_written(Status::kChanged, "another program changed it since it was read");
    }
    std::string whole(replacement);
    whole.append(*current, loaded.size());
    // A link to a database kept elsewhere stays a link: the file it names
    // is the one replaced, its backup beside it.
    const Places file = places(linked_file());

    // Under the lock nobody else writes the new file: one left there is
    // what a crash in the middle of writing left behind.
    if (calls_.unlink(file.new_path) != 0 && errno != ENOENT)
      return not_written(Status::kFailed, reason(errno));
    if (const std::string why = write_new_file(file.new_path, whole, status.st_mode & 07777); !why.empty()) {
      calls_.unlink(file.new_path);
      return not_written(Status::kFailed, why);
    }
    // The old file stays whole under the backup's name, and FORKBASE names
    // a whole file at every moment: the old one until the rename, then the
    // new one.
    if (calls_.unlink(file.backup_path) != 0 && errno != ENOENT) return drop_new_file(file, errno);
    if (calls_.link(file.path, file.backup_path) != 0) return drop_new_file(file, errno);
    if (calls_.rename(file.new_path, file.path) != 0) return drop_new_file(file, errno);
    if (const std::string why = sync_folder(file.folder); !why.empty()) {
      return {Status::kWritten,
              display_name_ + " was written, but the folder could not be flushed: " + why + ".", whole};
    }
    return {Status::kWritten, {}, whole};
  }

 private:
  // Where a file is and the names written beside it.
  struct Places {
    std::string path;
    std::string name;
    std::string folder;
    std::string new_path;
    std::string backup_path;
  };
  static Places places(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return {path, slash == std::string::npos ? path : path.substr(slash + 1),
            slash == std::string::npos ? "."
            : slash == 0               ? "/"
                                       : path.substr(0, slash),
            path + std::string(kNewSuffix), path + std::string(kBackupSuffix)};
  }

  // The file the path names, following links; the path itself when it is
  // no link (or the link cannot be followed, which the rename then reports).
  std::string linked_file() const {
    struct stat status {};
    if (::lstat(path_.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path_;
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(path_, error);
    return error ? path_ : target.string();
  }

  // The new file, whole and on disk; the reason when it is not.
  std::string write_new_file(const std::string& new_path, std::string_view bytes, mode_t mode) {
    const Descriptor fd(
        restarting([&] { return calls_.open(new_path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode); }));
    if (!fd.valid()) return reason(errno);
    // The creation mask must not take permissions from the database.
    if (::fchmod(fd.get(), mode) != 0) return reason(errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n =
          restarting([&] { return calls_.write(fd.get(), bytes.data() + done, bytes.size() - done); });
      if (n < 0) return reason(errno);
      if (n == 0)
        return "only " + std::to_string(done) + " of " + std::to_string(bytes.size()) +
               " bytes reached the disk";
      done += static_cast<std::size_t>(n);
    }
    if (calls_.fsync(fd.get()) != 0) return reason(errno);
    return {};
  }

  std::string sync_folder(const std::string& folder) const {
    const Descriptor fd(
        restarting([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
    if (!fd.valid()) return reason(errno);
    if (calls_.fsync(fd.get()) != 0) return reason(errno);
    return {};
  }

  ReplaceResult drop_new_file(const Places& file, int error_number) {
    calls_.unlink(file.new_path);
    return not_written(Status::kFailed, reason(error_number));
  }

  ReplaceResult not_written(Status status, const std::string& why) const {
    return {status, display_name_ + " was not written: " + why + ".", {}};
  }

  std::nullopt_t fail(std::string* error, const std::string& why) const {
    if (error) *error = display_name_ + " " + why + ".";
    return std::nullopt;
  }

  std::string path_;
  std::string display_name_;
  FileCalls real_calls_;
  FileCalls& calls_;
};

}  // namespace

std::unique_ptr<WholeFoodFile> make_whole_food_file(std::string path, FileCalls* calls) {
  return std::make_unique<PosixWholeFoodFile>(std::move(path), calls);
}

}  // namespace forkwise
