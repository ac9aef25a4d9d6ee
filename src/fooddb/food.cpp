#include "fooddb/food.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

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

}  // namespace

float single_value(std::string_view text) {
  constexpr double kMax = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(text_value(text), -kMax, kMax));
}

std::string Food::shown_name() const {
  std::string shown = name;
  if (shown.size() < static_cast<std::size_t>(kNameWidth)) shown.resize(kNameWidth, ' ');
  return shown;
}

Food food_of_record(std::string_view record) {
  std::string whole(record.substr(0, kRecordSize));
  whole.resize(kRecordSize, ' ');
  const std::string_view bytes = whole;
  Food food;
  const std::string_view name = bytes.substr(kNameField.offset, kNameField.length);
  food.name = std::string(name.substr(0, name.find_last_not_of(' ') + 1));
  food.unit = std::string(bytes.substr(kUnitField.offset, kUnitField.length));
  // The group is read as a number and taken to the nearest whole one, as
  // the exchanges have always taken it.
  food.group = static_cast<FoodGroup>(std::lround(field_value(bytes, kGroupField)));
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
