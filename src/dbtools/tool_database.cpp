/*
 * Reads the database file whole, up to a size limit, and builds the food table from its records,
 * keeping the raw bytes and the length beside it. A failed read gives no database.
 */
#include "dbtools/tool_database.h"

#include <string_view>

#include "fooddb/food_record.h"
#include "fooddb/load_food_table.h"

namespace forkwise {

std::optional<ToolDatabase> read_tool_database(WholeFoodFile& file, std::string* error) {
  // One byte beyond the table's capacity tells a full file from a larger one.
  constexpr std::uint64_t kMaxBytes = std::uint64_t{FoodTable::kCapacity} * kRecordSize + 1;
  std::optional<FoodFileContents> contents = file.read(kMaxBytes, error);
  if (!contents) return std::nullopt;
  ToolDatabase database;
  database.length = contents->length;
  const std::uint64_t count = records_to_load(*contents);
  // A view into contents, so the bytes are moved out only after the loop.
  const std::string_view bytes = contents->bytes;
  for (std::uint64_t i = 0; i < count; ++i) {
    database.table.add_record(bytes.substr(static_cast<std::size_t>(i * kRecordSize), kRecordSize));
  }
  database.bytes = std::move(contents->bytes);
  return database;
}

}  // namespace forkwise
