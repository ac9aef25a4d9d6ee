#include "fooddb/tool_database.h"

#include <algorithm>
#include <string_view>

#include "fooddb/food_record.h"

namespace forkwise {

namespace {

// The records whose bytes are there at all, the last one perhaps in part.
std::uint64_t records_present(std::size_t bytes) { return (bytes + kRecordSize - 1) / kRecordSize; }

}  // namespace

std::uint64_t records_to_load(const FoodFileContents& contents) {
  return std::min({records_in_length(contents.length), std::uint64_t{FoodTable::kCapacity},
                   records_present(contents.bytes.size())});
}

FoodTable table_of_contents(const FoodFileContents& contents) {
  return food_table_of(contents.bytes, records_to_load(contents));
}

std::optional<ToolDatabase> read_tool_database(FoodFile& file, std::string* error) {
  // One byte beyond the table's capacity tells a full file from a larger one.
  constexpr std::uint64_t kMaxBytes = std::uint64_t{FoodTable::kCapacity} * kRecordSize + 1;
  std::optional<FoodFileContents> contents = file.read_existing(kMaxBytes, error, WhenMissing::kCannotOpen);
  if (!contents) return std::nullopt;
  ToolDatabase database;
  database.length = contents->length;
  database.table = table_of_contents(*contents);
  database.bytes = std::move(contents->bytes);
  return database;
}

std::optional<FoodTable> read_every_food(FoodFile& file, std::string* error) {
  // A FORKBASE that is not there is said as the other tools say it.
  if (!file.read_existing(0, error, WhenMissing::kCannotOpen)) return std::nullopt;
  const std::optional<std::uint64_t> length = file.length(error);
  if (!length) return std::nullopt;
  // Grown since its length was taken: the records read are written.
  const std::optional<FoodFileContents> contents =
      file.read_existing(*length, error, WhenMissing::kCannotOpen);
  if (!contents) return std::nullopt;
  const std::uint64_t count =
      std::min(records_in_length(contents->length), records_present(contents->bytes.size()));
  return food_table_of(contents->bytes, count);
}

}  // namespace forkwise
