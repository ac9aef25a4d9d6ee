#include "fooddb/food.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

#include "fooddb/food_table.h"
#include "text/number_format.h"

namespace forkwise {
namespace {

// Where each field stands in a record.
struct Field {
  std::size_t offset;
  std::size_t length;
};
constexpr Field kNameField = {0, kNameWidth};
constexpr Field kUnitField = {15, 5};
constexpr Field kGroupField = {20, 1};
constexpr Field kCaloriesField = {21, 4};
constexpr Field kProteinField = {25, 2};
constexpr Field kCarbohydrateField = {27, 3};
constexpr Field kFatField = {30, 2};

float field_value(std::string_view record, Field field) {
  return single_value(record.substr(field.offset, field.length));
}

// The value of a text of digits with at most one point, and blanks between
// them anywhere, as text_value gives it: the whole number of its digits
// divided by the power of ten of the digits after the point. Both are exact
// in a double and the division rounds once, to the same nearest double that
// text_value's conversion gives. Empty for any other text (a sign, an
// exponent, a letter, many digits), which text_value reads.
std::optional<double> plain_value(std::string_view text) {
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
  std::int64_t digits = 0;
  int count = 0;
  int after_point = 0;
  bool seen_point = false;
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    if (c == '.' && !seen_point) {
      seen_point = true;
    } else if (c >= '0' && c <= '9' && count < 8) {
      digits = digits * 10 + (c - '0');
      ++count;
      if (seen_point) ++after_point;
    } else {
      return std::nullopt;
    }
  }
  return static_cast<double>(digits) / kPowersOfTen[after_point];
}

}  // namespace

float single_value(std::string_view text) {
  constexpr double kMax = std::numeric_limits<float>::max();
  const std::optional<double> plain = plain_value(text);
  return static_cast<float>(std::clamp(plain ? *plain : text_value(text), -kMax, kMax));
}

std::string Food::shown_name() const {
  std::string shown = name;
  if (shown.size() < static_cast<std::size_t>(kNameWidth)) shown.resize(kNameWidth, ' ');
  return shown;
}

Food food_of_record(std::string_view record) {
  std::string filled;
  if (record.size() < static_cast<std::size_t>(kRecordSize)) {
    filled = std::string(record);
    filled.resize(kRecordSize, ' ');
    record = filled;
  }
  const std::string_view bytes = record;
  Food food;
  const std::string_view name = bytes.substr(kNameField.offset, kNameField.length);
  food.name.assign(name.substr(0, name.find_last_not_of(' ') + 1));
  food.unit.assign(bytes.substr(kUnitField.offset, kUnitField.length));
  // The group is read as a number and taken to the nearest whole one, as
  // the exchanges have always taken it; a digit, as nearly always, is its
  // own number.
  const char group = bytes[kGroupField.offset];
  food.group = static_cast<FoodGroup>(
      group >= '0' && group <= '9' ? group - '0' : std::lround(field_value(bytes, kGroupField)));
  food.calories = field_value(bytes, kCaloriesField);
  food.protein = field_value(bytes, kProteinField);
  food.carbohydrate = field_value(bytes, kCarbohydrateField);
  food.fat = field_value(bytes, kFatField);
  return food;
}

bool shown_name_starts_with(const Food& food, std::string_view start) {
  if (start.size() > static_cast<std::size_t>(kNameWidth)) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    if ((i < food.name.size() ? food.name[i] : ' ') != start[i]) return false;
  }
  return true;
}

}  // namespace forkwise
