#include "fooddb/food_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <utility>
#include <variant>

#include "fooddb/food_record.h"
#include "fooddb/food_table.h"
#include "platform/new_file.h"
#include "platform/same_file.h"

namespace forkwise {

namespace {

using Status = ReplaceResult::Status;

// The system's words for an error number, for the messages on the screen.
std::string reason(int error_number) { return std::strerror(error_number); }

// Where a file is and the names written beside it.
struct Places {
  std::string path;
  std::string name;
  std::string folder;
  std::string new_path;
  std::string backup_path;
};

Places places(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return {path, slash == std::string::npos ? path : path.substr(slash + 1),
          slash == std::string::npos ? "."
          : slash == 0               ? "/"
                                     : path.substr(0, slash),
          path + std::string(kNewSuffix), path + std::string(kBackupSuffix)};
}

// How many records of the file have each name (as stored, 15 characters).
std::map<std::string_view, int> name_counts(std::string_view bytes) {
  std::map<std::string_view, int> counts;
  for (std::size_t at = 0; at + kNameWidth <= bytes.size(); at += kRecordSize)
    ++counts[bytes.substr(at, kNameWidth)];
  return counts;
}

// A name that `after` gives two foods or more and `before` fewer of them
// (trailing blanks cut), if there is one. Names the file held twice already
// are no reason to refuse a rewrite.
std::optional<std::string> name_made_twice(std::string_view before, std::string_view after) {
  const auto counts_before = name_counts(before);
  for (const auto& [name, count] : name_counts(after)) {
    if (count < 2) continue;
    const auto was = counts_before.find(name);
    if (was != counts_before.end() && was->second >= count) continue;
    return std::string(name.substr(0, name.find_last_not_of(' ') + 1));
  }
  return std::nullopt;
}

// FORKBASE open under its lock, and its state then.
struct Locked {
  OpenFile file;
  struct stat status {};
};

// Why it could not be opened and locked: an error number, or none and a
// reason of our own.
struct NotOpened {
  enum class Step { kOpen, kLock, kOther } step = Step::kOther;
  int error = 0;
  std::string why;
  std::string words() const { return why.empty() ? reason(error) : why; }
};

class PosixFoodFile : public FoodFile {
 public:
  PosixFoodFile(std::string path, std::string shipped, FileSystem* files)
      : path_(std::move(path)),
        shipped_(std::move(shipped)),
        own_files_(files != nullptr ? nullptr : make_posix_file_system()),
        files_(files != nullptr ? *files : *own_files_),
        name_(places(path_).name) {}

  std::optional<FoodFileContents> read(std::uint64_t max_bytes, std::string* error) override {
    FoodFileOrigin origin = FoodFileOrigin::kFound;
    struct stat status {};
    if (files_.status(path_, &status) != 0) {
      if (errno != ENOENT) return cannot_open(errno, error);
      const std::optional<FoodFileOrigin> made = make_missing(error);
      if (!made) return std::nullopt;
      origin = *made;
    }
    auto contents = read_file(max_bytes, error, WhenMissing::kGone);
    if (contents) contents->origin = origin;
    return contents;
  }

  std::optional<FoodFileContents> read_existing(std::uint64_t max_bytes, std::string* error,
                                                WhenMissing missing) override {
    return read_file(max_bytes, error, missing);
  }

  std::optional<std::uint64_t> length(std::string* error) override {
    const auto contents = read_file(0, error, WhenMissing::kGone);
    if (!contents) return std::nullopt;
    return contents->length;
  }

  FoodFileResult append_record(std::string_view record) override {
    if (record.size() != static_cast<std::size_t>(kRecordSize)) {
      return {false, name_ + " cannot be written: the record is not " + std::to_string(kRecordSize) +
                         " characters long."};
    }
    // Held from reading the length until the record is on disk, so two
    // copies of the program never write to the same place.
    auto opened = open_locked(O_RDWR, FileLock::kExclusive, true);
    if (auto* failed = std::get_if<NotOpened>(&opened)) {
      if (failed->step == NotOpened::Step::kOpen && failed->error == ENOENT) return {false, gone()};
      return {false, name_ + " cannot be written: " + failed->words() + "."};
    }
    Locked& locked = std::get<Locked>(opened);
    const int fd = locked.file.get();
    const off_t original = locked.status.st_size;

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

    // The file as it is under the lock: its foods, for the name, and what
    // the write covers of it, to put back on failure.
    std::string current;
    if (original > 0) {
      std::optional<std::string> bytes = read_from_start(fd, static_cast<std::size_t>(original));
      if (!bytes) return not_written(errno);
      if (bytes->size() != static_cast<std::size_t>(original)) return not_written(EIO);
      current = std::move(*bytes);
    }
    // The name was checked when it was typed; another program may have
    // written a food of that name since.
    if (has_food_named(std::string_view(current).substr(0, static_cast<std::size_t>(start)),
                       record.substr(0, kNameWidth))) {
      return {false, name_ + " already holds a food of that name: nothing is written.", true};
    }
    const std::string covered = current.substr(static_cast<std::size_t>(start));

    const ssize_t written = files_.write_at(fd, bytes.data(), bytes.size(), start);
    if (written < 0) return undo(fd, original, start, covered, errno);
    if (static_cast<std::size_t>(written) != bytes.size()) {
      return undo(fd, original, start, covered, 0,
                  "only " + std::to_string(written) + " of " + std::to_string(bytes.size()) +
                      " bytes reached the disk");
    }
    if (files_.flush(fd) != 0) return undo(fd, original, start, covered, errno);
    return {true, {}};
  }

  ReplaceResult replace(std::string_view loaded, std::string_view replacement) override {
    // Never waits: a copy that holds the lock may hold it for long.
    auto opened = open_locked(O_RDWR, FileLock::kExclusiveNoWait, true);
    if (auto* failed = std::get_if<NotOpened>(&opened)) {
      if (failed->step == NotOpened::Step::kLock && failed->error == EWOULDBLOCK) {
        return not_replaced(Status::kBusy, "another program is using it; try again soon");
      }
      return not_replaced(Status::kFailed, failed->words());
    }
    Locked& locked = std::get<Locked>(opened);
    const std::optional<std::string> current =
        read_from_start(locked.file.get(), static_cast<std::size_t>(locked.status.st_size));
    if (!current) return not_replaced(Status::kFailed, reason(errno));
    if (std::string_view(*current).substr(0, loaded.size()) != loaded) {
      return not_replaced(Status::kChanged, "another program changed it since it was read");
    }
    std::string whole(replacement);
    whole.append(*current, loaded.size());
    if (const std::optional<std::string> twice = name_made_twice(*current, whole)) {
      return not_replaced(Status::kNameTaken, "two foods would be named " + *twice);
    }
    // A link to a database kept elsewhere stays a link: the file it names
    // is the one replaced, its backup beside it.
    const std::optional<std::string> target = linked_file();
    if (!target) return not_replaced(Status::kFailed, reason(errno));
    Places file = places(*target);

    // The new file is made beside the old one under a name nobody can
    // foresee, so that nothing planted there is written through.
    UnforeseenFile made = create_unforeseen_file(files_, file.new_path, locked.status.st_mode & 07777);
    if (!made.file.valid()) return not_replaced(Status::kFailed, reason(errno));
    file.new_path = made.path;
    if (const std::string why = write_new_file(made.file, whole, locked.status.st_mode & 07777);
        !why.empty()) {
      made.file.close();
      files_.remove(file.new_path);
      return not_replaced(Status::kFailed, why);
    }
    // The old file stays whole under the backup's name, and FORKBASE names
    // a whole file at every moment: the old one until the rename, then the
    // new one.
    if (files_.remove(file.backup_path) != 0 && errno != ENOENT) return drop_new_file(file, errno);
    if (files_.link(file.path, file.backup_path) != 0) return drop_new_file(file, errno);
    if (files_.rename(file.new_path, file.path) != 0) return drop_new_file(file, errno);
    if (const std::string why = sync_folder(file.folder); !why.empty()) {
      return {Status::kWritten, name_ + " was written, but the folder could not be flushed: " + why + ".",
              whole};
    }
    return {Status::kWritten, {}, whole};
  }

 private:
  // Opens the file with `access` (O_RDONLY, O_RDWR) and takes `lock` on it;
  // when the file was replaced while we waited for the lock (forkedit puts
  // a new file in the place of FORKBASE while holding the lock on the old
  // one), lets the old one go and opens the new. Where `lock_needed` is not
  // set, a file system without locks is no obstacle, and one that keeps
  // being replaced is taken as it is the last time.
  std::variant<Locked, NotOpened> open_locked(int access, FileLock lock, bool lock_needed) {
    using Step = NotOpened::Step;
    Locked locked;
    for (int attempt = 0;; ++attempt) {
      if (attempt == kReopenAttempts) {
        if (lock_needed) return NotOpened{Step::kOther, 0, "it keeps being replaced"};
        return locked;
      }
      // O_NONBLOCK keeps a FIFO of that name from hanging the program.
      constexpr int kFlags = O_CLOEXEC | O_NONBLOCK;
      int fd = files_.open(path_, access | kFlags, 0);
      int first_error = errno;
      // A FORKBASE on a read-only disk or without write permission still
      // loads.
      if (fd < 0 && !lock_needed && access == O_RDWR &&
          (first_error == EACCES || first_error == EROFS || first_error == EPERM)) {
        fd = files_.open(path_, O_RDONLY | kFlags, 0);
        if (fd < 0) first_error = errno;
      }
      if (fd < 0) return NotOpened{Step::kOpen, first_error, {}};
      locked.file = OpenFile(files_, fd);
      if (files_.status(fd, &locked.status) != 0) return NotOpened{Step::kOther, errno, {}};
      if (!S_ISREG(locked.status.st_mode)) return NotOpened{Step::kOther, 0, "it is not a regular file"};
      if (files_.lock(fd, lock) != 0 && lock_needed) return NotOpened{Step::kLock, errno, {}};
      struct stat named {};
      if (files_.status(path_, &named) != 0) {
        if (errno == ENOENT) continue;  // removed while we waited: the open says so
        return NotOpened{Step::kOther, errno, {}};
      }
      if (!same_file(locked.status, named)) continue;
      // The state under the lock: its length may have changed meanwhile.
      if (files_.status(fd, &locked.status) != 0) return NotOpened{Step::kOther, errno, {}};
      return locked;
    }
  }

  // At most `max_bytes` from the start of the file, under a shared lock, so
  // a load never sees a record that another copy of the program is writing
  // at this moment; where locks are not supported it goes on without one.
  std::optional<FoodFileContents> read_file(std::uint64_t max_bytes, std::string* error,
                                            WhenMissing missing) {
    auto opened = open_locked(O_RDWR, FileLock::kShared, false);
    if (auto* failed = std::get_if<NotOpened>(&opened)) {
      if (error) {
        if (failed->step == NotOpened::Step::kOpen && failed->error == ENOENT &&
            missing == WhenMissing::kGone) {
          *error = gone();
        } else {
          *error = name_ + " cannot be opened: " + failed->words() + ".";
        }
      }
      return std::nullopt;
    }
    Locked& locked = std::get<Locked>(opened);
    FoodFileContents contents;
    contents.length = static_cast<std::uint64_t>(locked.status.st_size);
    const std::uint64_t wanted = std::min(max_bytes, contents.length);
    std::optional<std::string> bytes = read_from_start(locked.file.get(), static_cast<std::size_t>(wanted));
    if (!bytes) {
      if (error) *error = name_ + " cannot be read: " + reason(errno) + ".";
      return std::nullopt;
    }
    contents.bytes = std::move(*bytes);
    return contents;
  }

  // At most `size` bytes from the start of the file (fewer when it is
  // shorter than that now); empty with errno set when a read fails.
  std::optional<std::string> read_from_start(int fd, std::size_t size) {
    std::string bytes(size, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = files_.read_at(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
      if (n < 0) return std::nullopt;
      if (n == 0) break;  // shorter than asked: it shrank meanwhile
      got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
  }

  // Makes the missing file, as a copy of the shipped database when there is
  // one, else empty; what it became, or empty (with an error text) when it
  // cannot be made. A file that has appeared meanwhile (another copy of the
  // program starting) is left as it is and counts as found.
  std::optional<FoodFileOrigin> make_missing(std::string* error) {
    int unreadable = 0;
    const std::optional<std::string> shipped = read_shipped(unreadable);
    // A shipped database that is there but cannot be read is no reason to
    // make an empty FORKBASE for good: nothing is made, and the next start
    // tries again.
    if (unreadable != 0) return cannot_open(unreadable, error);
    if (!shipped || shipped->empty()) {
      OpenFile made = create_new_file(files_, path_, O_WRONLY, 0666);
      if (made.valid()) return FoodFileOrigin::kCreatedEmpty;
      if (errno == EEXIST) return FoodFileOrigin::kFound;
      return cannot_open(errno, error);
    }
    // Written whole under a name of its own first, then given its name only
    // if that is still free: no copy starting at the same moment ever sees
    // half the database, and no file is replaced.
    UnforeseenFile made = create_unforeseen_file(files_, path_ + ".part", 0666);
    const std::string& part = made.path;
    OpenFile& file = made.file;
    if (!file.valid()) return cannot_open(errno, error);
    int failure = 0;
    std::size_t done = 0;
    while (done < shipped->size() && failure == 0) {
      const ssize_t n = files_.write(file.get(), shipped->data() + done, shipped->size() - done);
      if (n > 0) done += static_cast<std::size_t>(n);
      if (n < 0) failure = errno;
      if (n == 0) failure = EIO;
    }
    if (failure == 0 && files_.sync(file.get()) != 0) failure = errno;
    if (failure == 0 && file.close() != 0) failure = errno;
    std::optional<FoodFileOrigin> origin;
    if (failure == 0) {
      if (files_.link(part, path_) == 0) {
        origin = FoodFileOrigin::kCopiedShipped;
      } else if (errno == EEXIST) {
        origin = FoodFileOrigin::kFound;
      } else if (files_.rename_if_free(part, path_) == 0) {
        origin = FoodFileOrigin::kCopiedShipped;  // a file system without hard links
      } else {
        failure = errno;
        if (failure == EEXIST) origin = FoodFileOrigin::kFound;
      }
    }
    files_.remove(part);
    if (origin) return origin;
    return cannot_open(failure, error);
  }

  // The shipped database's bytes; empty when there is none (no path, no
  // such file or no way to it, not a regular file), or when it is there but
  // cannot be read, and then `unreadable` says why.
  std::optional<std::string> read_shipped(int& unreadable) {
    unreadable = 0;
    if (shipped_.empty()) return std::nullopt;
    const OpenFile file(files_, files_.open(shipped_, O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0));
    if (!file.valid()) {
      const int why = errno;
      const bool none = why == ENOENT || why == ENOTDIR || why == EACCES || why == EPERM || why == ELOOP ||
                        why == ENAMETOOLONG;
      if (!none) unreadable = why;
      return std::nullopt;
    }
    struct stat status {};
    if (files_.status(file.get(), &status) != 0) {
      unreadable = errno;
      return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) return std::nullopt;
    std::optional<std::string> bytes = read_from_start(file.get(), static_cast<std::size_t>(status.st_size));
    if (!bytes) unreadable = errno;
    return bytes;
  }

  // The file the path names, following links; the path itself when it is
  // no link (or the link cannot be followed, which the rename then reports).
  // Empty, with errno, when the name cannot be looked at.
  std::optional<std::string> linked_file() {
    struct stat status {};
    if (files_.link_status(path_, &status) != 0) return std::nullopt;
    if (!S_ISLNK(status.st_mode)) return path_;
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(path_, error);
    return error ? path_ : target.string();
  }

  // The new file, whole and on disk; the reason when it is not.
  std::string write_new_file(OpenFile& file, std::string_view bytes, mode_t mode) {
    // The creation mask must not take permissions from the database.
    if (files_.set_mode(file.get(), mode) != 0) return reason(errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = files_.write(file.get(), bytes.data() + done, bytes.size() - done);
      if (n < 0) return reason(errno);
      if (n == 0)
        return "only " + std::to_string(done) + " of " + std::to_string(bytes.size()) +
               " bytes reached the disk";
      done += static_cast<std::size_t>(n);
    }
    if (files_.sync(file.get()) != 0) return reason(errno);
    // A file system that writes late may say only here that it could not.
    if (file.close() != 0) return reason(errno);
    return {};
  }

  std::string sync_folder(const std::string& folder) {
    const OpenFile file(files_, files_.open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (!file.valid()) return reason(errno);
    if (files_.sync(file.get()) != 0) return reason(errno);
    return {};
  }

  std::string gone() {
    // A link whose file is missing is there as a name, so say what it is.
    struct stat status {};
    if (files_.link_status(path_, &status) == 0 && S_ISLNK(status.st_mode)) {
      return name_ + " is a link to a file that is not there: nothing is read or written.";
    }
    return name_ + " is not there any more: nothing is written to it.";
  }

  std::nullopt_t cannot_open(int error_number, std::string* error) const {
    if (error) *error = name_ + " cannot be opened: " + reason(error_number) + ".";
    return std::nullopt;
  }

  FoodFileResult not_written(int error_number) const {
    return {false, name_ + " cannot be written: " + reason(error_number) + "."};
  }

  // Puts back the bytes the write covered and cuts the file back to its
  // length before the write, so nothing half written stays in it, and says
  // why the write failed.
  FoodFileResult undo(int fd, off_t original, off_t start, const std::string& covered, int error_number,
                      std::string why = {}) {
    if (why.empty()) why = reason(error_number);
    if (!covered.empty()) files_.write_at(fd, covered.data(), covered.size(), start);
    if (files_.truncate(fd, original) == 0) files_.sync(fd);
    return {false, name_ + " cannot be written: " + why + "."};
  }

  ReplaceResult drop_new_file(const Places& file, int error_number) {
    files_.remove(file.new_path);
    return not_replaced(Status::kFailed, reason(error_number));
  }

  ReplaceResult not_replaced(Status status, const std::string& why) const {
    return {status, name_ + " was not written: " + why + ".", {}};
  }

  std::string path_;
  std::string shipped_;
  std::unique_ptr<FileSystem> own_files_;
  FileSystem& files_;
  std::string name_;
};

}  // namespace

std::unique_ptr<FoodFile> make_food_file(std::string path, std::string shipped, FileSystem* files) {
  return std::make_unique<PosixFoodFile>(std::move(path), std::move(shipped), files);
}

}  // namespace forkwise
