#include "fooddb/food_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "fooddb/food_record.h"
#include "fooddb/food_table.h"
#include "fooddb/posix_file.h"

namespace forkwise {

namespace {

class PosixFoodFile : public FoodFile {
 public:
  PosixFoodFile(std::string path, std::string shipped)
      : path_(std::move(path)), shipped_(std::move(shipped)) {
    const std::size_t slash = path_.find_last_of('/');
    display_name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
  }

  std::optional<FoodFileContents> read(std::uint64_t max_bytes, std::string* error) override {
    return read_file(max_bytes, error, true);
  }

  std::optional<FoodFileContents> read_existing(std::uint64_t max_bytes, std::string* error) override {
    return read_file(max_bytes, error, false);
  }

  std::optional<std::uint64_t> length(std::string* error) override {
    const Descriptor fd = open_for_reading(error);
    if (!fd.valid()) return std::nullopt;
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) return cannot_open(errno, error);
    return static_cast<std::uint64_t>(status.st_size);
  }

  FoodFileResult append_record(std::string_view record) override {
    if (record.size() != static_cast<std::size_t>(kRecordSize)) {
      return {false, display_name_ + " cannot be written: the record is not " + std::to_string(kRecordSize) +
                         " characters long."};
    }
    Descriptor fd;
    for (int attempt = 0;; ++attempt) {
      if (attempt == kReopenAttempts)
        return {false, display_name_ + " cannot be written: it keeps being replaced."};
      fd = Descriptor(restarting([&] { return ::open(path_.c_str(), O_RDWR | O_CLOEXEC); }));
      if (!fd.valid()) return errno == ENOENT ? FoodFileResult{false, gone()} : not_written(errno);
      // Held from reading the length until the record is on disk, so two
      // copies of the program never write to the same place.
      if (restarting([&] { return ::flock(fd.get(), LOCK_EX); }) != 0) return not_written(errno);
      if (still_named_by(fd.get(), path_)) break;
    }

    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) return not_written(errno);
    if (!S_ISREG(status.st_mode))
      return {false, display_name_ + " cannot be written: it is not a regular file."};
    const off_t original = status.st_size;

    // The record goes where the load's count puts the next one: the length
    // in records plus one, to the nearest whole number. A last fragment of
    // less than half a record (which the load does not count) is written
    // over; a larger one (which the load reads as a record filled up with
    // blanks) is filled up with blanks here too, in the same write.
    const auto at = static_cast<off_t>((next_record_number(static_cast<std::uint64_t>(original)) - 1) *
                                       static_cast<std::uint64_t>(kRecordSize));
    std::string bytes;
    if (at > original) bytes.assign(static_cast<std::size_t>(at - original), ' ');
    bytes.append(record);
    const off_t start = std::min(at, original);

    // What the write covers of the file as it was, to put back on failure.
    std::string covered(static_cast<std::size_t>(original - start), '\0');
    if (!covered.empty()) {
      const ssize_t n = restarting([&] { return ::pread(fd.get(), covered.data(), covered.size(), start); });
      if (n != static_cast<ssize_t>(covered.size())) return not_written(n < 0 ? errno : EIO);
    }

    const ssize_t written = restarting([&] { return ::pwrite(fd.get(), bytes.data(), bytes.size(), start); });
    if (written < 0) return undo(fd.get(), original, start, covered, errno);
    if (static_cast<std::size_t>(written) != bytes.size()) {
      return undo(fd.get(), original, start, covered, 0,
                  "only " + std::to_string(written) + " of " + std::to_string(bytes.size()) +
                      " bytes reached the disk");
    }
    if (::fdatasync(fd.get()) != 0) return undo(fd.get(), original, start, covered, errno);
    return {true, {}};
  }

 private:
  // Reads the file from its start; a missing file is made first only when
  // `make_missing_file` is set, else it is an error.
  std::optional<FoodFileContents> read_file(std::uint64_t max_bytes, std::string* error,
                                            bool make_missing_file) const {
    FoodFileOrigin origin = FoodFileOrigin::kFound;
    if (make_missing_file && ::access(path_.c_str(), F_OK) != 0 && errno == ENOENT) {
      const std::optional<FoodFileOrigin> made = make_missing(error);
      if (!made) return std::nullopt;
      origin = *made;
    }
    Descriptor fd;
    for (int attempt = 0; attempt < kReopenAttempts; ++attempt) {
      fd = open_for_reading(error);
      if (!fd.valid()) return std::nullopt;
      // A shared lock, so a load never sees a record that another copy of
      // the program is writing at this moment. Where locks are not supported
      // the load goes on without one.
      restarting([&] { return ::flock(fd.get(), LOCK_SH); });
      if (still_named_by(fd.get(), path_)) break;
    }

    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) return cannot_open(errno, error);
    FoodFileContents contents;
    contents.origin = origin;
    contents.length = static_cast<std::uint64_t>(status.st_size);
    const std::uint64_t wanted = std::min(max_bytes, contents.length);
    std::optional<std::string> bytes = read_from_start(fd.get(), static_cast<std::size_t>(wanted));
    if (!bytes) {
      if (error) *error = display_name_ + " cannot be read: " + reason(errno) + ".";
      return std::nullopt;
    }
    contents.bytes = std::move(*bytes);
    return contents;
  }

  // Read and write when allowed, else read only: a FORKBASE on a read-only
  // disk or without write permission still loads. A missing file is not
  // made. O_NONBLOCK keeps a FIFO of that name from hanging the program.
  Descriptor open_for_reading(std::string* error) const {
    constexpr int kFlags = O_CLOEXEC | O_NONBLOCK;
    int fd = restarting([&] { return ::open(path_.c_str(), O_RDWR | kFlags); });
    int first_error = errno;
    if (fd < 0 && (first_error == EACCES || first_error == EROFS || first_error == EPERM)) {
      fd = restarting([&] { return ::open(path_.c_str(), O_RDONLY | kFlags); });
      if (fd < 0) first_error = errno;
    }
    if (fd < 0) {
      if (first_error == ENOENT) {
        if (error) *error = gone();
      } else {
        cannot_open(first_error, error);
      }
      return Descriptor(-1);
    }
    Descriptor opened(fd);
    struct stat status {};
    if (::fstat(fd, &status) == 0 && !S_ISREG(status.st_mode)) {
      if (error) *error = display_name_ + " cannot be opened: it is not a regular file.";
      return Descriptor(-1);
    }
    return opened;
  }

  // Makes the missing file, as a copy of the shipped database when there is
  // one, else empty; what it became, or empty (with an error text) when it
  // cannot be made. A file that has appeared meanwhile (another copy of the
  // program starting) is left as it is and counts as found.
  std::optional<FoodFileOrigin> make_missing(std::string* error) const {
    const std::optional<std::string> shipped = read_shipped();
    if (!shipped || shipped->empty()) {
      const int fd =
          restarting([&] { return ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); });
      if (fd >= 0) {
        ::close(fd);
        return FoodFileOrigin::kCreatedEmpty;
      }
      if (errno == EEXIST) return FoodFileOrigin::kFound;
      return cannot_open(errno, error);
    }
    // Written whole under another name first, then given its name only if
    // that is still free: no copy starting at the same moment ever sees
    // half the database, and no file is replaced.
    const std::string part = path_ + ".part-" + std::to_string(::getpid());
    Descriptor fd(
        restarting([&] { return ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666); }));
    if (!fd.valid()) return cannot_open(errno, error);
    std::size_t done = 0;
    while (done < shipped->size()) {
      const ssize_t n =
          restarting([&] { return ::write(fd.get(), shipped->data() + done, shipped->size() - done); });
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    int failure = done == shipped->size() && ::fsync(fd.get()) == 0 ? 0 : (errno != 0 ? errno : EIO);
    std::optional<FoodFileOrigin> origin;
    if (failure == 0) {
      if (::link(part.c_str(), path_.c_str()) == 0) {
        origin = FoodFileOrigin::kCopiedShipped;
      } else if (errno == EEXIST) {
        origin = FoodFileOrigin::kFound;
      } else if (::renameat2(AT_FDCWD, part.c_str(), AT_FDCWD, path_.c_str(), RENAME_NOREPLACE) == 0) {
        origin = FoodFileOrigin::kCopiedShipped;  // a file system without hard links
      } else {
        failure = errno;
        if (failure == EEXIST) origin = FoodFileOrigin::kFound;
      }
    }
    ::unlink(part.c_str());
    if (origin) return origin;
    return cannot_open(failure, error);
  }

  // The shipped database's bytes, or empty when there is none to read.
  std::optional<std::string> read_shipped() const {
    if (shipped_.empty()) return std::nullopt;
    const Descriptor fd(
        restarting([&] { return ::open(shipped_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); }));
    struct stat status {};
    if (!fd.valid() || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return read_from_start(fd.get(), static_cast<std::size_t>(status.st_size));
  }

  std::string gone() const {
    // A link whose file is missing is there as a name, so say what it is.
    struct stat status {};
    if (::lstat(path_.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
      return display_name_ + " is a link to a file that is not there: nothing is read or written.";
    }
    return display_name_ + " is not there any more: nothing is written to it.";
  }

  std::nullopt_t cannot_open(int error_number, std::string* error) const {
    if (error) *error = display_name_ + " cannot be opened: " + reason(error_number) + ".";
    return std::nullopt;
  }

  FoodFileResult not_written(int error_number) const {
    return {false, display_name_ + " cannot be written: " + reason(error_number) + "."};
  }

  // Puts back the bytes the write covered and cuts the file back to its
  // length before the write, so nothing half written stays in it, and says
  // why the write failed.
  FoodFileResult undo(int fd, off_t original, off_t start, const std::string& covered, int error_number,
                      std::string why = {}) const {
    if (why.empty()) why = reason(error_number);
    if (!covered.empty()) restarting([&] { return ::pwrite(fd, covered.data(), covered.size(), start); });
    if (restarting([&] { return ::ftruncate(fd, original); }) == 0) ::fsync(fd);
    return {false, display_name_ + " cannot be written: " + why + "."};
  }

  std::string path_;
  std::string shipped_;
  std::string display_name_;
};

}  // namespace

std::unique_ptr<FoodFile> make_food_file(std::string path, std::string shipped) {
  return std::make_unique<PosixFoodFile>(std::move(path), std::move(shipped));
}

}  // namespace forkwise
