#include "platform/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "platform/new_file.h"
#include "platform/same_file.h"

namespace forkwise {

namespace {

using Status = FileOutcome::Status;

// How often a file replaced while we waited for its lock is opened again.
constexpr int kReopenAttempts = 10;
// Links followed at most in a chain, as the kernel does.
constexpr int kMostLinks = 40;

FileOutcome system_refused(int error) { return {Status::kFailed, error, std::strerror(error), {}}; }

FileOutcome plainly(Status status, std::string why) { return {status, 0, std::move(why), {}}; }

FileOutcome done(std::string note = {}) { return {Status::kDone, 0, {}, std::move(note)}; }

// The errors of a file system that has no locks at all.
bool no_locks_here(int error) { return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS; }

// The kernel's protected-links rule: in a folder that is sticky and that
// anybody may write, only a link of the user's own or of the folder's owner
// is followed; elsewhere every link is.
bool may_follow(FileSystem& files, const std::string& link, const struct stat& link_state) {
  struct stat folder {};
  if (files.status(folder_of(link), &folder) != 0) return false;
  const mode_t shared = S_ISVTX | S_IWOTH;
  if ((folder.st_mode & shared) != shared) return true;
  return link_state.st_uid == files.user() || link_state.st_uid == folder.st_uid;
}

bool is_hex_digits(std::string_view text) {
  return text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string base_name_of(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

LinkEnd follow_links(FileSystem& files, const std::string& path) {
  LinkEnd end{path, std::nullopt};
  for (int followed = 0; followed < kMostLinks; ++followed) {
    struct stat state {};
    if (files.link_status(end.path, &state) != 0) {
      if (errno != ENOENT && errno != ENOTDIR) end.refused = system_refused(errno);
      return end;  // not there: the open says so
    }
    if (!S_ISLNK(state.st_mode)) return end;
    if (!may_follow(files, end.path, state)) {
      end.refused = plainly(Status::kFailed, "it is a link another user made in a shared folder");
      return end;
    }
    std::string target;
    if (files.read_link(end.path, &target) != 0) {
      end.refused = system_refused(errno);
      return end;
    }
    const std::string folder = folder_of(end.path);
    end.path = target.starts_with('/') || folder == "." ? target : folder + "/" + target;
  }
  end.refused = system_refused(ELOOP);
  return end;
}

FileOutcome write_all(FileSystem& files, int fd, std::string_view bytes) {
  const std::size_t size = bytes.size();
  while (!bytes.empty()) {
    const ssize_t n = files.write(fd, bytes.data(), bytes.size());
    if (n < 0) return system_refused(errno);
    if (n == 0) {
      return {Status::kFailed,
              ENOSPC,
              "only " + std::to_string(size - bytes.size()) + " of " + std::to_string(size) +
                  " bytes reached the disk",
              {}};
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return done();
}

FileOutcome sync_folder(FileSystem& files, const std::string& folder) {
  OpenFile file(files, files.open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
  if (!file.valid() || files.sync(file.get()) != 0 || file.close() != 0) return system_refused(errno);
  return done();
}

DurableFile::DurableFile(FileSystem& files, std::string path) : files_(files), path_(std::move(path)) {}

FileOutcome DurableFile::failed(int error) const { return system_refused(error); }

std::variant<DurableFile::Locked, FileOutcome> DurableFile::open_locked(const Way& way) {
  for (int attempt = 0; attempt < kReopenAttempts; ++attempt) {
    LinkEnd end = follow_links(files_, path_);
    if (end.refused) return *end.refused;
    Locked locked;
    locked.target = end.path;
    // O_NONBLOCK keeps a FIFO of that name from hanging the program; the
    // last part is never a link now (one planted meanwhile: ELOOP, again).
    constexpr int kFlags = O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW;
    locked.file = OpenFile(files_, files_.open(end.path, way.access | kFlags, 0));
    if (!locked.file.valid() && errno == ENOENT && way.make_missing && end.path == path_) {
      locked.file = create_new_file(files_, end.path, way.access | O_NONBLOCK, way.mode);
      locked.made = locked.file.valid();
      if (!locked.file.valid() && errno == EEXIST) continue;  // another copy made it first
    }
    if (!locked.file.valid()) {
      const int error = errno;
      if (error == ELOOP) continue;
      if (error == ENOENT && end.path != path_)
        return FileOutcome{Status::kFailed, ENOENT, "it is a link to a file that is not there", {}};
      if (error == ENOENT) return FileOutcome{Status::kMissing, error, std::strerror(error), {}};
      return failed(error);
    }
    const int fd = locked.file.get();
    if (files_.status(fd, &locked.status) != 0) return failed(errno);
    if (S_ISDIR(locked.status.st_mode)) return failed(EISDIR);
    if (!S_ISREG(locked.status.st_mode)) {
      if (way.devices) return locked;
      return plainly(Status::kFailed, "it is not a regular file");
    }
    if (files_.lock(fd, way.lock) != 0) {
      const int error = errno;
      if (error == EWOULDBLOCK && way.lock == FileLock::kExclusiveNoWait)
        return FileOutcome{Status::kBusy, error, "another program is using it; try again soon", {}};
      if (way.lock_needed || !no_locks_here(error)) return failed(error);
    }
    // A copy that waited while another put a new file in the place of this
    // one lets the old one go and opens the new.
    struct stat named {};
    if (files_.status(end.path, &named) != 0) {
      if (errno == ENOENT) continue;
      return failed(errno);
    }
    if (!same_file(locked.status, named)) continue;
    // The state under the lock: its length may have changed meanwhile.
    if (files_.status(fd, &locked.status) != 0) return failed(errno);
    return locked;
  }
  return plainly(Status::kFailed, "it keeps being replaced");
}

std::optional<std::string> DurableFile::read_range(const Locked& file, std::uint64_t from, std::size_t size,
                                                   FileOutcome* failure) {
  std::string bytes;
  try {
    bytes.resize(size);
  } catch (const std::bad_alloc&) {
    *failure = plainly(Status::kFailed, "there is not enough memory to read it");
    return std::nullopt;
  }
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n =
        files_.read_at(file.file.get(), bytes.data() + got, size - got, static_cast<off_t>(from + got));
    if (n < 0) {
      *failure = failed(errno);
      return std::nullopt;
    }
    if (n == 0) break;  // shorter than asked: it shrank meanwhile
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

FileRead DurableFile::read(std::uint64_t max_bytes) {
  FileRead result;
  auto opened = open_locked({.access = O_RDONLY, .lock = FileLock::kShared, .lock_needed = false});
  if (auto* failure = std::get_if<FileOutcome>(&opened)) {
    result.outcome = std::move(*failure);
    return result;
  }
  const Locked& locked = std::get<Locked>(opened);
  result.length = static_cast<std::uint64_t>(locked.status.st_size);
  const std::uint64_t wanted = std::min(max_bytes, result.length);
  std::optional<std::string> bytes = read_range(locked, 0, static_cast<std::size_t>(wanted), &result.outcome);
  if (!bytes) return result;
  result.bytes = std::move(*bytes);
  result.outcome = done();
  return result;
}

FileOutcome DurableFile::read_lines(const LinesRead& lines, const LinesStart& start, OpenFile* kept,
                                    std::uint64_t* length) {
  auto opened = open_locked({.access = O_RDONLY, .lock = FileLock::kShared, .lock_needed = false});
  if (auto* failure = std::get_if<FileOutcome>(&opened)) return std::move(*failure);
  const Locked& locked = std::get<Locked>(opened);
  // Opened again while the lock keeps the file in its place, so that both
  // are the same file; the lock goes with the first.
  OpenFile again(files_, files_.open(locked.target, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0));
  struct stat status {};
  if (!again.valid() || files_.status(again.get(), &status) != 0) return failed(errno);
  if (!same_file(status, locked.status)) return plainly(Status::kChanged, "it keeps being replaced");

  constexpr std::size_t kPiece = 64 * 1024;
  std::size_t capacity = kPiece;
  auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
  std::size_t held = 0;                                 // bytes at the buffer's start not handed on yet
  std::uint64_t at = start ? start(*this, locked) : 0;  // the file offset of the buffer's start
  for (;;) {
    if (held == capacity) {  // a line longer than the buffer
      auto larger = std::make_unique_for_overwrite<char[]>(capacity * 2);
      std::memcpy(larger.get(), buffer.get(), held);
      buffer = std::move(larger);
      capacity *= 2;
    }
    const ssize_t n = files_.read_at(locked.file.get(), buffer.get() + held, capacity - held,
                                     static_cast<off_t>(at + held));
    if (n < 0) return failed(errno);
    if (n == 0) break;
    const std::size_t filled = held + static_cast<std::size_t>(n);
    const auto* last = static_cast<const char*>(memrchr(buffer.get(), '\n', filled));
    if (last == nullptr) {
      held = filled;
      continue;
    }
    const auto whole = static_cast<std::size_t>(last - buffer.get()) + 1;
    lines(std::string_view(buffer.get(), whole), at);
    std::memmove(buffer.get(), buffer.get() + whole, filled - whole);
    at += whole;
    held = filled - whole;
  }
  if (held > 0) lines(std::string_view(buffer.get(), held), at);
  *length = at + held;
  *kept = std::move(again);
  return done();
}

FileOutcome DurableFile::append(const PlanAppend& plan, bool make_missing) {
  // Held from finding the end until the bytes are on disk, so two copies
  // never write into the same place.
  auto opened = open_locked({.access = O_RDWR | O_APPEND,
                             .lock = FileLock::kExclusive,
                             .lock_needed = true,
                             .make_missing = make_missing});
  if (auto* failure = std::get_if<FileOutcome>(&opened)) return std::move(*failure);
  Locked& locked = std::get<Locked>(opened);
  const auto found = static_cast<std::uint64_t>(locked.status.st_size);
  std::variant<AppendPlan, FileOutcome> planned = plan(locked);
  if (auto* refusal = std::get_if<FileOutcome>(&planned)) return std::move(*refusal);
  const AppendPlan& append = std::get<AppendPlan>(planned);
  const int fd = locked.file.get();

  // A tail written over is kept to put back.
  std::string covered;
  if (append.from < found) {
    FileOutcome failure;
    std::optional<std::string> tail =
        read_range(locked, append.from, static_cast<std::size_t>(found - append.from), &failure);
    if (!tail) return failure;
    covered = std::move(*tail);
    if (files_.truncate(fd, static_cast<off_t>(append.from)) != 0) return failed(errno);
  }
  // Takes back this write's bytes only: the file is cut to where they
  // began and what they covered is put back. A file made for them stays
  // (empty): a copy that waited for the lock may have written into it.
  const auto undo = [&](FileOutcome outcome) {
    bool put_back = files_.truncate(fd, static_cast<off_t>(append.from)) == 0;
    int error = errno;
    if (put_back && !covered.empty()) {
      const FileOutcome rewritten = write_all(files_, fd, covered);
      put_back = rewritten.ok();
      error = rewritten.error;
    }
    if (put_back && files_.flush(fd) != 0) {
      put_back = false;
      error = errno;
    }
    if (!put_back)
      outcome.why += ", and the file could not be put back as it was: " + std::string(std::strerror(error));
    return outcome;
  };
  // One write, so that nothing of another writer's comes between its parts.
  const ssize_t written = files_.write(fd, append.bytes.data(), append.bytes.size());
  if (written < 0) return undo(failed(errno));
  if (static_cast<std::size_t>(written) != append.bytes.size()) {
    return undo({Status::kFailed,
                 ENOSPC,
                 "only " + std::to_string(written) + " of " + std::to_string(append.bytes.size()) +
                     " bytes reached the disk",
                 {}});
  }
  if (files_.flush(fd) != 0) return undo(failed(errno));
  if (locked.made) {
    // The new name itself must survive a crash too.
    const FileOutcome synced = sync_folder(files_, folder_of(locked.target));
    if (!synced.ok()) return done("its folder could not be flushed: " + synced.why);
  }
  return done();
}

FileOutcome DurableFile::replace(std::string_view loaded, std::string_view replacement, Since since,
                                 const CheckReplace& check, std::string* whole_written,
                                 std::string_view backup_suffix) {
  // Never waits: a copy that holds the lock may hold it for long.
  auto opened = open_locked({.access = O_RDWR, .lock = FileLock::kExclusiveNoWait, .lock_needed = true});
  if (auto* failure = std::get_if<FileOutcome>(&opened)) return std::move(*failure);
  Locked& locked = std::get<Locked>(opened);
  FileOutcome failure;
  const std::optional<std::string> current =
      read_range(locked, 0, static_cast<std::size_t>(locked.status.st_size), &failure);
  if (!current) return failure;
  const bool unchanged = since == Since::kNothing
                             ? std::string_view(*current) == loaded
                             : std::string_view(*current).substr(0, loaded.size()) == loaded;
  if (!unchanged) return plainly(Status::kChanged, "another program changed it since it was read");
  std::string whole;
  try {
    whole.reserve(replacement.size() + current->size() - loaded.size());
    whole.append(replacement);
    whole.append(*current, loaded.size());
  } catch (const std::bad_alloc&) {
    return plainly(Status::kFailed, "there is not enough memory to write it");
  }
  if (check) {
    if (std::optional<std::string> refusal = check(*current, whole))
      return plainly(Status::kRefused, *refusal);
  }
  NewFile fresh(files_, locked.target, 0600);
  if (!fresh.valid()) return fresh.outcome();
  fresh.keep_mode(locked.status.st_mode & 07777);
  if (FileOutcome written = fresh.write(whole); !written.ok()) return written;
  FileOutcome committed = fresh.commit(locked.target + std::string(backup_suffix));
  if (committed.ok() && whole_written != nullptr) *whole_written = std::move(whole);
  return committed;
}

FileOutcome DurableFile::create(std::string_view bytes, mode_t mode) {
  UnforeseenFile fresh =
      create_unforeseen_file(files_, path_ + std::string(DurableFile::kTemporarySuffix), mode);
  if (!fresh.file.valid()) return failed(errno);
  FileOutcome outcome = write_all(files_, fresh.file.get(), bytes);
  if (outcome.ok() && files_.sync(fresh.file.get()) != 0) outcome = failed(errno);
  // A file system that writes late may say only at the close that it could not.
  if (const int closed = fresh.file.close(); outcome.ok() && closed != 0) outcome = failed(errno);
  if (outcome.ok()) {
    // The name is given only while it is free: a file made meanwhile stays.
    if (files_.link(fresh.path, path_) != 0) {
      const int error = errno;
      const bool no_hard_links = error == EPERM || error == EXDEV || error == EOPNOTSUPP || error == ENOSYS;
      if (error == EEXIST) {
        outcome = plainly(Status::kExists, "there is one already");
      } else if (!no_hard_links) {
        outcome = failed(error);
      } else if (files_.rename_if_free(fresh.path, path_) != 0) {
        outcome = errno == EEXIST ? plainly(Status::kExists, "there is one already") : failed(errno);
      }
    }
  }
  // Left behind, the temporary name is cleared away at a later start.
  static_cast<void>(files_.remove(fresh.path));
  if (!outcome.ok()) return outcome;
  if (const FileOutcome synced = sync_folder(files_, folder_of(path_)); !synced.ok())
    return done("its folder could not be flushed: " + synced.why);
  return outcome;
}

void DurableFile::remove_leftovers() {
  const LinkEnd end = follow_links(files_, path_);
  if (end.refused) return;
  const std::string folder = folder_of(end.path);
  const std::string prefix = base_name_of(end.path) + std::string(kTemporarySuffix) + "-";
  std::vector<std::string> names;
  if (files_.list_folder(folder, &names) != 0) return;
  for (const std::string& name : names) {
    if (!name.starts_with(prefix) || name.size() != prefix.size() + 16 ||
        !is_hex_digits(std::string_view(name).substr(prefix.size())))
      continue;
    const std::string path = folder == "." ? name : folder + "/" + name;
    const OpenFile file(files_, files_.open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0));
    struct stat state {};
    if (!file.valid() || files_.status(file.get(), &state) != 0 || !S_ISREG(state.st_mode)) continue;
    // A running copy holds the lock on the file it writes.
    if (files_.lock(file.get(), FileLock::kExclusiveNoWait) != 0) continue;
    static_cast<void>(files_.remove(path));  // what stays is tried again at the next start
  }
}

NewFile::NewFile(FileSystem& files, std::string target, mode_t mode)
    : files_(files), target_(std::move(target)) {
  UnforeseenFile made =
      create_unforeseen_file(files_, target_ + std::string(DurableFile::kTemporarySuffix), mode);
  outcome_ = made.file.valid() ? done() : system_refused(errno);
  if (!made.file.valid()) return;  // the name tried last is not ours
  temporary_ = std::move(made.path);
  file_ = std::move(made.file);
}

NewFile::~NewFile() { discard(); }

FileOutcome NewFile::write(std::string_view bytes) {
  if (!outcome_.ok()) return outcome_;
  outcome_ = write_all(files_, file_.get(), bytes);
  return outcome_;
}

FileOutcome NewFile::commit(const std::string& backup) {
  if (!outcome_.ok()) return outcome_;
  const int fd = file_.get();
  if (mode_ && files_.set_mode(fd, *mode_) != 0) return outcome_ = system_refused(errno);
  // Its bytes are on the disk before its name is, or a crash could leave an
  // empty file in the place of the old one.
  if (files_.sync(fd) != 0) return outcome_ = system_refused(errno);
  // A file system that writes late may say only at the close that it could not.
  if (file_.close() != 0) return outcome_ = system_refused(errno);
  if (!backup.empty()) {
    // The old file takes the backup's place in one step: linked under a
    // name of its own, then renamed over the old backup, so that there is a
    // backup at every moment.
    std::string linked;
    int error = EEXIST;
    for (int attempt = 0; attempt < 10 && error == EEXIST; ++attempt) {
      linked = unforeseen_name(target_ + std::string(DurableFile::kTemporarySuffix));
      error = files_.link(target_, linked) == 0 ? 0 : errno;
    }
    if (error != 0) return outcome_ = system_refused(error);
    const bool renamed = files_.rename(linked, backup) == 0;
    const int error_renaming = errno;
    // Gone with the rename, unless the backup was this file already (a
    // rename between two names of one file leaves both); else cleared away
    // at a later start.
    static_cast<void>(files_.remove(linked));
    if (!renamed) return outcome_ = system_refused(error_renaming);
  }
  if (files_.rename(temporary_, target_) != 0) return outcome_ = system_refused(errno);
  done_ = true;
  if (const FileOutcome synced = sync_folder(files_, folder_of(target_)); !synced.ok())
    return outcome_ = done("its folder could not be flushed: " + synced.why);
  return outcome_;
}

void NewFile::discard() {
  if (done_ || temporary_.empty()) return;
  done_ = true;
  if (file_.valid()) static_cast<void>(file_.close());
  // Left behind, the temporary name is cleared away at a later start.
  static_cast<void>(files_.remove(temporary_));
}

}  // namespace forkwise
