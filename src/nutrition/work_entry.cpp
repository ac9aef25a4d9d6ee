#include "nutrition/work_entry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string_view>

#include "text/number_format.h"

namespace forkwise {
namespace {

// Where the unit and the numbers stand in a food's data characters.
struct Field {
  std::size_t offset;
  std::size_t length;
};
constexpr Field kUnitField = {0, 5};
constexpr Field kGroupField = {5, 1};
constexpr Field kCaloriesField = {6, 4};
constexpr Field kProteinField = {10, 2};
constexpr Field kCarbohydrateField = {12, 3};
constexpr Field kFatField = {15, 2};

// The 32-bit value of the number a text begins with. A text such as "9e99"
// (a quantity, or a field the append took by its first digit) is beyond the
// range of a float; it becomes the largest one rather than an undefined
// conversion.
float single_value(std::string_view text) {
  constexpr double kMax = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(text_value(text), -kMax, kMax));
}

float field_value(std::string_view data, Field field) {
  return single_value(data.substr(field.offset, field.length));
}

}  // namespace

WorkEntry work_entry(const FoodTable& table, int food) {
  const std::string_view data = table.data(food);
  WorkEntry entry;
  entry.name = table.name(food);
  entry.unit = std::string(data.substr(kUnitField.offset, kUnitField.length));
  entry.group = field_value(data, kGroupField);
  entry.calories = field_value(data, kCaloriesField);
  entry.protein = field_value(data, kProteinField);
  entry.carbohydrate = field_value(data, kCarbohydrateField);
  entry.fat = field_value(data, kFatField);
  return entry;
}

float quantity_value(const WorkEntry& entry) { return single_value(entry.quantity_text); }

int group_number(const WorkEntry& entry) { return static_cast<int>(std::lround(entry.group)); }

}  // namespace forkwise
