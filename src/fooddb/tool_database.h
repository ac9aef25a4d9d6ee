// FORKBASE read into the table: the one read of every program. The main
// program reads it on its loading screen; the companion tools whole, before
// the screen is taken, and never create it where it is missing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fooddb/food_file.h"
#include "fooddb/food_record.h"
#include "fooddb/food_table.h"

namespace forkwise {

// How many records of a file read as `contents` the table takes: the count
// of the file's length, at most the table's capacity and the records whose
// bytes were read (the last perhaps in part).
std::uint64_t records_to_load(const FoodFileContents& contents);

// The table of what was read: that many records, the last perhaps in part,
// filled up with blanks.
FoodTable table_of_contents(const FoodFileContents& contents);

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

// Empty, with the reason, when the file is missing or cannot be read.
std::optional<ToolDatabase> read_tool_database(FoodFile& file, std::string* error);

// Every food of the file, in file order, however many there are: for an
// export, which the table's capacity does not limit. Empty, with the
// reason, as read_tool_database.
std::optional<FoodTable> read_every_food(FoodFile& file, std::string* error);

}  // namespace forkwise
