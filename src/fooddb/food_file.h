// FORKBASE on the disk: the load reads it, the append adds one record at
// its end, forkedit puts a whole new file in its place. Every call goes
// through a FileSystem, so a test can fail any of them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fooddb/food_base_name.h"
#include "platform/file_system.h"

namespace forkwise {

// Where the file that was read came from.
enum class FoodFileOrigin {
  kFound,          // it was there
  kCopiedShipped,  // it was missing: a copy of the shipped database was made
  kCreatedEmpty,   // it was missing and there is no shipped database: made empty
};

struct FoodFileContents {
  std::uint64_t length = 0;  // the file's whole length in bytes
  std::string bytes;         // its first bytes, at most what was asked for
  FoodFileOrigin origin = FoodFileOrigin::kFound;
};

struct [[nodiscard]] FoodFileResult {
  bool ok = false;
  std::string error;  // a plain sentence for the screen when !ok
  // Not written because the file as it is holds a food of that name: one
  // another program wrote since the name was checked.
  bool name_taken = false;
};

struct [[nodiscard]] ReplaceResult {
  enum class Status {
    kWritten,    // the new file is FORKBASE, the old one FORKBASE.BAK
    kBusy,       // another copy holds the lock: nothing written
    kChanged,    // the file is not what was read: nothing written
    kNameTaken,  // two foods would have one name: nothing written
    kFailed,     // the system refused a step: nothing written
  };
  Status status = Status::kFailed;
  std::string message;  // a plain sentence for the screen, unless written
  std::string written;  // the whole file as it now is, when written
};

// How a read of a file that must be there already says that it is not.
enum class WhenMissing {
  kGone,        // "is not there any more": it was loaded, and has gone since
  kCannotOpen,  // the system's words: a companion tool started without one
};

class FoodFile {
 public:
  virtual ~FoodFile() = default;
  // Opens the file and reads at most `max_bytes` from its start. A missing
  // file is made first: a copy of the shipped database where there is one,
  // else an empty file; a file that is there is never replaced. Empty with
  // an error text when it can neither be opened nor made.
  virtual std::optional<FoodFileContents> read(std::uint64_t max_bytes, std::string* error) = 0;
  // The same read of a file that must be there already: a missing file is
  // an error and is never made (the append reads it this way, as it may
  // only ever extend the file that was loaded; so do the companion tools).
  virtual std::optional<FoodFileContents> read_existing(std::uint64_t max_bytes, std::string* error,
                                                        WhenMissing missing = WhenMissing::kGone) {
    (void)missing;
    if (!length(error)) return std::nullopt;
    return read(max_bytes, error);
  }
  // The file's length now; empty (with an error text) when it cannot be
  // opened. A missing file is not made here: it is an error.
  virtual std::optional<std::uint64_t> length(std::string* error) = 0;
  // Writes one whole record as record number next_record_number(length),
  // as one write, flushed to disk, under an advisory lock held from the
  // moment the place is computed until the record is on disk. So a last
  // fragment of less than half a record is written over, and a larger one is
  // first filled up with blanks to a whole record. A name is unique at the
  // moment it is written: when the file as it is under the lock holds a food
  // of the record's name, nothing is written (name_taken). On failure the file is
  // left as it was. A missing file is not made: nothing is written (the
  // foods that were loaded must not give way to a file of one record).
  virtual FoodFileResult append_record(std::string_view record) = 0;
  // Puts `replacement` in the place of the file, if the file still begins
  // with `loaded` (the bytes read before); records appended behind them
  // meanwhile are kept behind the replacement. The whole new file is written
  // beside the old one and flushed, the old file is kept as the backup, and
  // then the new one is renamed over it, so the file is at every moment
  // either the old one or the new one, whole. A file that is a link stays
  // one: the file it names is replaced, with its backup beside it. The lock
  // the append takes is held throughout; when another copy holds it nothing
  // is written. Nor is anything written when the new file would hold two
  // foods of one name that the file as it is does not (a food renamed to
  // the name of one appended meanwhile): kNameTaken.
  virtual ReplaceResult replace(std::string_view loaded, std::string_view replacement) = 0;
};

// The new file of a replace is written as `path` + ".new-" and a random
// part nobody can foresee; the old one is kept as `path` + kBackupSuffix.
inline constexpr std::string_view kBackupSuffix = ".BAK";

// FORKBASE (or another path, for tests) in the current folder; `shipped` is
// the shipped database a missing one is copied from (none when empty).
// Through `files` (which must outlive it), or the operating system's when
// none is given.
std::unique_ptr<FoodFile> make_food_file(std::string path = kFoodBaseName, std::string shipped = {},
                                         FileSystem* files = nullptr);

}  // namespace forkwise
