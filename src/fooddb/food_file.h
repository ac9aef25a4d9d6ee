// Access to the FORKBASE file: the load reads it, the append adds one record.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fooddb/food_base_name.h"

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

struct FoodFileResult {
  bool ok = false;
  std::string error;  // a plain sentence for the screen when !ok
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
  // only ever extend the file that was loaded).
  virtual std::optional<FoodFileContents> read_existing(std::uint64_t max_bytes, std::string* error) {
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
  // first filled up with blanks to a whole record. On failure the file is
  // left as it was. A missing file is not made: nothing is written (the
  // foods that were loaded must not give way to a file of one record).
  virtual FoodFileResult append_record(std::string_view record) = 0;
};

// FORKBASE (or another path, for tests) in the current folder; `shipped` is
// the shipped database a missing one is copied from (none when empty).
std::unique_ptr<FoodFile> make_food_file(std::string path = kFoodBaseName, std::string shipped = {});

}  // namespace forkwise
