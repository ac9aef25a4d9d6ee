// FORKBASE as the companion tools read it: whole, before the screen is
// taken, and never created where it is missing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fooddb/food_file.h"
#include "fooddb/food_record.h"
#include "fooddb/food_table.h"

namespace forkwise {

struct ToolDatabase {
  FoodTable table;
  std::string bytes;         // the bytes read: at most a little more than the table takes
  std::uint64_t length = 0;  // the file's whole length
  // Every byte was read and every record is in the table.
  bool complete() const {
    return bytes.size() == length &&
           records_in_length(length) == static_cast<std::uint64_t>(table.food_count());
  }
};

// The first `count` records of the bytes (the last perhaps in part, filled
// up with blanks) as a table.
FoodTable table_of_records(std::string_view bytes, std::uint64_t count);

// Empty, with the reason, when the file is missing or cannot be read.
std::optional<ToolDatabase> read_tool_database(FoodFile& file, std::string* error);

}  // namespace forkwise
