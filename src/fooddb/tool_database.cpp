#include "fooddb/tool_database.h"

#include <algorithm>
#include <string_view>

#include "fooddb/food_record.h"
#include "fooddb/load_food_table.h"

namespace forkwise {

FoodTable table_of_records(std::string_view bytes, std::uint64_t count) {
  FoodTable table;
  for (std::uint64_t i = 0; i < count; ++i) {
    table.add_record(
        bytes.substr(std::min(bytes.size(), static_cast<std::size_t>(i * kRecordSize)), kRecordSize));
  }
  return table;
}

std::optional<ToolDatabase> read_tool_database(FoodFile& file, std::string* error) {
  // One byte beyond the table's capacity tells a full file from a larger one.
  constexpr std::uint64_t kMaxBytes = std::uint64_t{FoodTable::kCapacity} * kRecordSize + 1;
  std::optional<FoodFileContents> contents = file.read_existing(kMaxBytes, error, WhenMissing::kCannotOpen);
  if (!contents) return std::nullopt;
  ToolDatabase database;
  database.length = contents->length;
  database.table = table_of_records(contents->bytes, records_to_load(*contents));
  database.bytes = std::move(contents->bytes);
  return database;
}

}  // namespace forkwise
