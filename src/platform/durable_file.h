// The one way every file a person keeps is written: FORKBASE, the diary and
// the plan, the printer's file, forkprint's documents. Each caller keeps
// only its own rules (records, lines, names); the care is here:
// - a file is opened with the lock asked, and opened again when another
//   copy put a new file in its place while this one waited for the lock;
// - it is read under a shared lock, so no reader sees half a write;
// - an append goes at the end of the file as it is (O_APPEND), in one
//   write, flushed; one that fails takes back its own bytes only;
// - a replace writes a whole new file under a name nobody can foresee,
//   syncs it, puts the old one in the backup's place in one step, renames
//   the new one over the old and syncs the folder, and refuses when the
//   file changed since it was read;
// - a create writes a whole file under a name of its own and gives it its
//   name only while that is free;
// - a link is followed only where the kernel's protected-links rule would
//   follow it: in a shared folder (sticky and writable by all) only a link
//   of the user's own or of the folder's owner.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/file_system.h"

namespace forkwise {

// How a step on a file ended. `why` is in plain words without the file's
// name ("No space left on device"), for the caller's own sentence.
struct [[nodiscard]] FileOutcome {
  enum class Status {
    kDone,     // done; `note` may say what could not be made sure of
    kMissing,  // there is no file of that name: nothing read or written
    kExists,   // a create found a file of that name: it is left as it is
    kBusy,     // another copy holds the lock: nothing written
    kChanged,  // the file is not what was read: nothing written
    kRefused,  // the caller's own check refused it: nothing written
    kFailed,   // the system refused a step, or the link rule did
  };
  Status status = Status::kFailed;
  int error = 0;     // the error number of the failed call, 0 for none
  std::string why;   // unless done
  std::string note;  // when done: "its folder could not be flushed: ..."

  [[nodiscard]] bool ok() const { return status == Status::kDone; }
};

// The first bytes of a file and its whole length.
struct [[nodiscard]] FileRead {
  FileOutcome outcome;
  std::uint64_t length = 0;
  std::string bytes;
};

// The file a path names, its links followed as the protected-links rule
// allows: the path itself when it is no link (or not there). `refused` is
// set, with the reason, when a link may not be followed.
struct [[nodiscard]] LinkEnd {
  std::string path;
  std::optional<FileOutcome> refused;
};
LinkEnd follow_links(FileSystem& files, const std::string& path);

// The folder a path is in ("." for a bare name) and its last part.
std::string folder_of(const std::string& path);
std::string base_name_of(const std::string& path);

// Writes all of `bytes` at the file offset; a short write goes on with the
// rest. Failed, with the reason, when not all reached the file.
FileOutcome write_all(FileSystem& files, int fd, std::string_view bytes);
// The folder's names are on the disk (a new name survives a crash).
FileOutcome sync_folder(FileSystem& files, const std::string& folder);

// What an append writes: `bytes` from `from`, the length the file had under
// the lock or less (a cut-short tail written over); what stood behind
// `from` is put back if the write fails.
struct AppendPlan {
  std::uint64_t from = 0;
  std::string bytes;
};

class DurableFile {
 public:
  // `files` must outlive it.
  DurableFile(FileSystem& files, std::string path);

  const std::string& path() const { return path_; }

  // How open_locked opens the file.
  struct Way {
    int access = O_RDONLY;  // O_RDONLY, O_WRONLY or O_RDWR, with O_APPEND as wanted
    FileLock lock = FileLock::kShared;
    bool lock_needed = true;    // false: where there are no locks, go on without
    bool make_missing = false;  // a missing file is made, exclusively, never through a link
    bool devices = false;       // a device or pipe is opened as it is, with no lock
    mode_t mode = 0666;         // of a file made, less the umask
  };
  // The file open under its lock, still under its name.
  struct Locked {
    OpenFile file;
    struct stat status {};  // under the lock
    std::string target;     // the file itself, its links followed
    bool made = false;      // made by this open
  };
  [[nodiscard]] std::variant<Locked, FileOutcome> open_locked(const Way& way);

  // At most `max_bytes` from the start, under the shared lock (without one
  // where the file system has none). kMissing when there is no such file.
  FileRead read(std::uint64_t max_bytes = std::numeric_limits<std::uint64_t>::max());

  // The file under the shared lock, from the offset `start` gives (the
  // start when there is none; it may look at the file first), handed to
  // `lines` in pieces of whole lines (each ends with a LF but a last line
  // cut short), with the offset of each piece, through one buffer the
  // length of a few lines: the file is never all in memory at once. `kept`
  // gets the file open again without the lock, to read spans of it later by
  // their offsets (a new file put in its place does not change it), and
  // `length` its whole length.
  using LinesRead = std::function<void(std::string_view lines, std::uint64_t offset)>;
  using LinesStart = std::function<std::uint64_t(DurableFile& file, const Locked& locked)>;
  FileOutcome read_lines(const LinesRead& lines, const LinesStart& start, OpenFile* kept,
                         std::uint64_t* length);

  // Under the exclusive lock, `plan` sees the file (read it with
  // read_range) and says what to write, or refuses with an outcome of its
  // own. The bytes go in one write at the end of the file as it is, flushed.
  // `make_missing`: a missing file is made first (and stays, empty, if the
  // write fails: another copy may have written into it meanwhile).
  using PlanAppend = std::function<std::variant<AppendPlan, FileOutcome>(Locked& file)>;
  FileOutcome append(const PlanAppend& plan, bool make_missing);

  // Which changes since the file was read a replace accepts.
  enum class Since {
    kOnlyAppended,  // lines or records added behind what was read are kept
    kNothing,       // any change refuses it
  };
  // Checks the whole new file against the file as it is: the refusal's
  // words, or none.
  using CheckReplace =
      std::function<std::optional<std::string>(std::string_view current, std::string_view whole)>;
  // Puts `replacement` (plus what `since` keeps) in the place of the file,
  // if the file still is what was `loaded`; the old one becomes
  // `backup_suffix` beside it (the file a link names is replaced, its backup
  // beside it). Never waits for the lock. `whole`, when given, gets the
  // file as written.
  FileOutcome replace(std::string_view loaded, std::string_view replacement, Since since,
                      const CheckReplace& check = {}, std::string* whole = nullptr,
                      std::string_view backup_suffix = kBackupSuffix);

  // Makes the file, whole, with `bytes` and `mode` (less the umask) where
  // none is; kExists, writing nothing, where one is.
  FileOutcome create(std::string_view bytes, mode_t mode = 0666);

  // The bytes [from, from + size) of a locked file, fewer at its end.
  [[nodiscard]] std::optional<std::string> read_range(const Locked& file, std::uint64_t from,
                                                      std::size_t size, FileOutcome* failed);

  // Removes the program's own temporary files beside this one
  // (`<name>.new-<16 hex digits>`) that no running copy holds: left by a
  // copy that was killed. What cannot be removed stays, for the next start.
  void remove_leftovers();

  static constexpr std::string_view kBackupSuffix = ".BAK";
  static constexpr std::string_view kTemporarySuffix = ".new";

 private:
  FileOutcome failed(int error) const;

  FileSystem& files_;
  std::string path_;
};

// A whole new file written beside `target` under a name nobody can foresee,
// put in its place by commit(): until then `target` is as it was. For a
// document written piece by piece (forkprint's), and for replace().
class NewFile {
 public:
  // Made at once; not valid (see outcome()) when it cannot be.
  NewFile(FileSystem& files, std::string target, mode_t mode);
  ~NewFile();  // a file not committed goes again
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  [[nodiscard]] bool valid() const { return file_.valid(); }
  [[nodiscard]] const FileOutcome& outcome() const { return outcome_; }
  [[nodiscard]] int fd() const { return file_.get(); }
  const std::string& temporary() const { return temporary_; }

  FileOutcome write(std::string_view bytes);
  // Gives it these permission bits at commit, whatever the creation mask.
  void keep_mode(mode_t mode) { mode_ = mode; }
  // Synced, closed, the old file kept as `backup` (none when empty) in one
  // step, renamed over `target`, the folder synced (a failure of that is
  // only a note).
  FileOutcome commit(const std::string& backup = {});
  // Removes the temporary file.
  void discard();

 private:
  FileSystem& files_;
  std::string target_;
  std::string temporary_;
  OpenFile file_;
  FileOutcome outcome_;
  std::optional<mode_t> mode_;
  bool done_ = false;
};

}  // namespace forkwise
