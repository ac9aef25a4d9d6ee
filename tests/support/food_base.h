// FORKBASE for tests and benchmarks: records built from their fields, and
// the file kept in memory, with the failures a real one can have.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fooddb/food_file.h"
#include "fooddb/food_table.h"

namespace forkwise::testing {

// The fields of one record as they stand in the file; a bread exchange of
// one ounce unless a test says otherwise.
struct TestFood {
  std::string_view name;
  std::string_view unit = "1 oz";
  std::string_view group = "1";
  std::string_view calories = "80";
  std::string_view protein = "2";
  std::string_view carbohydrate = "15";
  std::string_view fat = "1";
};

// The 36 bytes: name (15) and unit (5) left-justified, group (1), calories
// (4), protein (2), carbohydrate (3) and fat (2) right-justified, 4 blanks.
std::string food_record(const TestFood& food);

// `count` whole records named "food1", "food2", ... (or the prefix given).
std::string food_records(int count, std::string_view prefix = "food");

// A name as the table holds it: blanks after it up to its 15 columns.
std::string padded_name(std::string name);

// A table of one food of each name, in that order: a bread exchange of one
// ounce each.
FoodTable table_of(const std::vector<std::string>& names);

// FORKBASE as a string: each call runs the real FORKBASE file over a file
// system in memory that holds `bytes`, so the record placement, the name
// check and the rewrite are the program's own.
class MemoryFoodBase : public FoodFile {
 public:
  explicit MemoryFoodBase(std::string bytes = {}) : bytes(std::move(bytes)) {}

  std::optional<FoodFileContents> read(std::uint64_t max_bytes, std::string* error) override;
  std::optional<std::uint64_t> length(std::string* error) override;
  FoodFileResult append_record(std::string_view record) override;
  ReplaceResult replace(std::string_view loaded, std::string_view replacement) override;

  std::string bytes;
  // What a read says of where the file came from.
  FoodFileOrigin origin = FoodFileOrigin::kFound;
  // When set, the file cannot be opened, with this message.
  std::string open_error;
  // When set (and the file opens), appends fail with this message.
  std::string write_error;
  int reads = 0;
  int append_calls = 0;
  std::uint64_t largest_read = 0;  // the most bytes a read asked for
};

}  // namespace forkwise::testing
