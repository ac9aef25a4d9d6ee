/*
 * Builds fixed-width food records for tests and runs food file operations on a plain string. Each
 * operation copies the string into a fresh file system in memory, runs the real file code there
 * and copies the bytes back, so only the string carries over from one call to the next. Errors a
 * test has set are returned before the real code runs, which leaves the string as it was.
 */
#include "support/food_base.h"

#include <algorithm>
#include <memory>

#include "fooddb/food_base_name.h"
#include "fooddb/food_file.h"
#include "fooddb/food_record.h"
#include "fooddb/food_table.h"
#include "support/memory_files.h"

namespace forkwise::testing {

namespace {

// Cuts before it pads, so the field is exactly `width` bytes whatever the text: "1 oz" at width 5
// gains one blank.
std::string left(std::string_view text, std::size_t width) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  return field;
}

// Keeps the first characters of text that is too long, so "12345" at width 4 gives "1234".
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

// The number is at the end of the name, so a prefix of 15 characters pushes it out of the field
// and every record gets the same name.
std::string food_records(int count, std::string_view prefix) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) bytes += food_record({.name = std::string(prefix) + std::to_string(i)});
  return bytes;
}

namespace {

// Runs `call` on the real file over a file system in memory holding the
// bytes, and keeps what it leaves there.
template <typename Call>
auto on_real_file(std::string& bytes, Call call) {
  MemoryFileSystem files;
  files.put(std::string(kFoodBaseName), bytes);
  const std::unique_ptr<FoodFile> file = make_food_file(std::string(kFoodBaseName), {}, &files);
  auto result = call(*file);
  // Copied back whatever the call returned, so a change made before a failure shows in the string
  // too.
  bytes = files.contents(std::string(kFoodBaseName)).value_or(std::string());
  return result;
}

}  // namespace

std::optional<FoodFileContents> MemoryFoodBase::read(std::uint64_t max_bytes, std::string* error) {
  // Counted before the error check, so reads that fail to open are included.
  ++reads;
  largest_read = std::max(largest_read, max_bytes);
  if (!open_error.empty()) {
    if (error) *error = open_error;
    return std::nullopt;
  }
  auto contents = on_real_file(bytes, [&](FoodFile& file) { return file.read(max_bytes, error); });
  if (contents) contents->origin = origin;
  return contents;
}

std::optional<std::uint64_t> MemoryFoodBase::length(std::string* error) {
  if (!open_error.empty()) {
    if (error) *error = open_error;
    return std::nullopt;
  }
  return on_real_file(bytes, [&](FoodFile& file) { return file.length(error); });
}

ReplaceResult MemoryFoodBase::replace(std::string_view loaded, std::string_view replacement) {
  // The open error comes first when both errors are set.
  if (!open_error.empty()) return {ReplaceResult::Status::kFailed, open_error, {}};
  if (!write_error.empty()) return {ReplaceResult::Status::kFailed, write_error, {}};
  return on_real_file(bytes, [&](FoodFile& file) { return file.replace(loaded, replacement); });
}

FoodFileResult MemoryFoodBase::append_record(std::string_view record) {
  ++append_calls;
  if (!open_error.empty()) return {false, open_error};
  if (!write_error.empty()) return {false, write_error};
  return on_real_file(bytes, [&](FoodFile& file) { return file.append_record(record); });
}

}  // namespace forkwise::testing
