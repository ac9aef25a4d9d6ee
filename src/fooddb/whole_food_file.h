// FORKBASE read and written as a whole: forkedit's changes and deletions go
// into a whole new file beside it, which then takes its place.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fooddb/food_base_name.h"
#include "fooddb/food_file.h"

namespace forkwise {

struct ReplaceResult {
  enum class Status {
    kWritten,  // the new file is FORKBASE, the old one FORKBASE.BAK
    kBusy,     // another copy holds the lock: nothing written
    kChanged,  // the file is not what was read: nothing written
    kFailed,   // the system refused a step: nothing written
  };
  Status status = Status::kFailed;
  std::string message;  // a plain sentence for the screen, unless written
  std::string written;  // the whole file as it now is, when written
};

class WholeFoodFile {
 public:
  virtual ~WholeFoodFile() = default;
  // Reads at most `max_bytes` from the start of the file, under the shared
  // lock the load takes. Never creates the file: empty, with an error text,
  // when it is missing or cannot be read.
  virtual std::optional<FoodFileContents> read(std::uint64_t max_bytes, std::string* error) = 0;
  // Puts `replacement` in the place of the file, if the file still begins
  // with `loaded` (the bytes read before); records appended behind them
  // meanwhile are kept behind the replacement. The whole new file is written
  // beside the old one and flushed, the old file is kept as the backup, and
  // then the new one is renamed over it, so the file is at every moment
  // either the old one or the new one, whole. A file that is a link stays
  // one: the file it names is replaced, with its backup beside it. The lock
  // the append takes is held throughout; when another copy holds it nothing
  // is written.
  virtual ReplaceResult replace(std::string_view loaded, std::string_view replacement) = 0;
};

// The system calls that change the disk while a file is put in the place of
// FORKBASE. The real ones by default; a test overrides one to stop the work
// in the middle, as a crash or a full disk would.
class FileCalls {
 public:
  virtual ~FileCalls() = default;
  virtual int open(const std::string& path, int flags, mode_t mode);
  virtual ssize_t write(int fd, const char* bytes, std::size_t size);
  virtual int fsync(int fd);
  virtual int link(const std::string& from, const std::string& to);
  virtual int rename(const std::string& from, const std::string& to);
  virtual int unlink(const std::string& path);
};

// The new file is written as `path` + kNewSuffix; the old one is kept as
// `path` + kBackupSuffix.
inline constexpr std::string_view kNewSuffix = ".NEW";
inline constexpr std::string_view kBackupSuffix = ".BAK";

// FORKBASE (or another path, for tests) in the current folder, through the
// given calls (the real ones when null; they must outlive the file).
std::unique_ptr<WholeFoodFile> make_whole_food_file(std::string path = kFoodBaseName,
                                                    FileCalls* calls = nullptr);

}  // namespace forkwise
