/*
 * Builds fixed-width food records and keeps a whole food file in one string, so that tests can
 * read, append and replace without a disk. food_record joins its fields from the padding helpers,
 * and table_of and food_records build on it. Every MemoryFoodBase operation looks at open_error
 * before the bytes, and the two that write look at write_error next, so a scripted failure leaves
 * the bytes as they were.
 */
#include "support/food_base.h"

#include <algorithm>

#include "fooddb/food_record.h"
#include "fooddb/food_table.h"

namespace forkwise::testing {

namespace {

std::string left(std::string_view text, std::size_t width) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  return field;
}

// Text that is too long loses its end, not its start. The cut comes first so that width -
// text.size() cannot wrap below zero; "80" in 4 columns becomes "  80".
std::string right(std::string_view text, std::size_t width) {
  text = text.substr(0, width);
  return std::string(width - text.size(), ' ') + std::string(text);
}

}  // namespace

std::string food_record(const TestFood& food) {
  return left(food.name, 15) + left(food.unit, 5) + left(food.group, 1) + right(food.calories, 4) +
         right(food.protein, 2) + right(food.carbohydrate, 3) + right(food.fat, 2) + "    ";
}

std::string padded_name(std::string name) {
  name.resize(kNameWidth, ' ');
  return name;
}

FoodTable table_of(const std::vector<std::string>& names) {
  FoodTable table;
  for (const auto& name : names) table.add_record(food_record({.name = name}));
  return table;
}

std::string food_records(int count, std::string_view prefix) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) bytes += food_record({.name = std::string(prefix) + std::to_string(i)});
  return bytes;
}

std::optional<FoodFileContents> MemoryFoodBase::read(std::uint64_t max_bytes, std::string* error) {
  // Counted before the error check, so attempts that fail show up too.
  ++reads;
  largest_read = std::max(largest_read, max_bytes);
  if (!open_error.empty()) {
    if (error) *error = open_error;
    return std::nullopt;
  }
  // The size is that of the whole file even when max_bytes cuts the content short.
  return FoodFileContents{bytes.size(), bytes.substr(0, static_cast<std::size_t>(max_bytes)), origin};
}

std::optional<std::uint64_t> MemoryFoodBase::length(std::string* error) {
  if (!open_error.empty()) {
    if (error) *error = open_error;
    return std::nullopt;
  }
  return bytes.size();
}

ReplaceResult MemoryFoodBase::replace(std::string_view loaded, std::string_view replacement) {
  if (!open_error.empty()) return {ReplaceResult::Status::kFailed, open_error, {}};
  if (!write_error.empty()) return {ReplaceResult::Status::kFailed, write_error, {}};
  // A file shorter than `loaded` yields a shorter prefix and so counts as changed.
  if (std::string_view(bytes).substr(0, loaded.size()) != loaded)
    return {ReplaceResult::Status::kChanged, {}, {}};
  // Whatever lies behind the loaded part survives: "abcd" with "ab" replaced by "X" becomes "Xcd".
  bytes = std::string(replacement) + bytes.substr(loaded.size());
  return {ReplaceResult::Status::kWritten, {}, bytes};
}

FoodFileResult MemoryFoodBase::append_record(std::string_view record) {
  ++append_calls;
  if (!open_error.empty()) return {false, open_error};
  if (!write_error.empty()) return {false, write_error};
  // Record numbers start at 1, so record 3 of 36 bytes each begins at byte 72.
  const std::size_t at = static_cast<std::size_t>((next_record_number(bytes.size()) - 1) * kRecordSize);
  // `at` can lie past the end when a long fragment is still to be filled up, hence the min. A
  // short fragment behind `at` is not searched, as the new record takes its place.
  if (has_food_named(std::string_view(bytes).substr(0, std::min(at, bytes.size())),
                     record.substr(0, kNameWidth)))
    return {false, "FORKBASE already holds a food of that name: nothing is written.", true};
  // One resize either drops the short fragment or pads the long one. It waits until the name check
  // has passed, so a refused append changes nothing.
  bytes.resize(static_cast<std::size_t>((next_record_number(bytes.size()) - 1) * kRecordSize), ' ');
  bytes.append(record);
  return {true, {}};
}

}  // namespace forkwise::testing
