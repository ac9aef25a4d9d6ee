// Access to the FORKBASE file: the load reads it, the append adds one record.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace forkwise {

struct FoodFileContents {
  std::uint64_t length = 0;  // the file's whole length in bytes
  std::string bytes;         // its first bytes, at most what was asked for
};

struct FoodFileResult {
  bool ok = false;
  std::string error;  // a plain sentence for the screen when !ok
};

class FoodFile {
 public:
  virtual ~FoodFile() = default;
  // Opens the file, creating it empty when it is missing, and reads at most
  // `max_bytes` from its start. Empty with an error text when it can neither
  // be opened nor created.
  virtual std::optional<FoodFileContents> read(std::uint64_t max_bytes, std::string* error) = 0;
  // The file's length now; empty (with an error text) when it cannot be
  // opened or created.
  virtual std::optional<std::uint64_t> length(std::string* error) = 0;
  // Writes one whole record as record number next_record_number(length),
  // as one write, flushed to disk, under an advisory lock held from the
  // moment the place is computed until the record is on disk. So a last
  // fragment of less than half a record is written over, and a larger one is
  // first filled up with blanks to a whole record. On failure the file is
  // left as it was.
  virtual FoodFileResult append_record(std::string_view record) = 0;
};

// FORKBASE (or another path, for tests) in the current folder.
std::unique_ptr<FoodFile> make_food_file(std::string path = "FORKBASE");

}  // namespace forkwise
