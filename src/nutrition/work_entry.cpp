/*
 * Builds the entry of a table food that is to be evaluated, and checks and reads the quantity
 * typed for it.
 */
#include "nutrition/work_entry.h"

#include <cmath>

#include "text/decimal.h"

namespace forkwise {

WorkEntry work_entry(const Food& food) {
  WorkEntry entry;
  entry.name = food.shown_name();
  entry.unit = food.unit;
  entry.group = static_cast<float>(group_number(food.group));
  entry.calories = food.calories;
  entry.protein = food.protein;
  entry.carbohydrate = food.carbohydrate;
  entry.fat = food.fat;
  return entry;
}

std::string_view quantity_refusal(std::string_view text) {
  constexpr std::size_t kQuantityMaxLength = 4;
  // The limit counts every character, so "-1.25" is refused. Length is checked first: "11/22" gets
  // this note, "1/2" the one about decimals.
  if (text.size() > kQuantityMaxLength) return "4 digit maximum!";
  if (text.find('/') != std::string_view::npos) return "Use decimals!";
  if (!text.empty() && !is_typed_number(text, Minus::kAllowed)) return kNotNumberNote;
  return {};
}

float quantity_value(const WorkEntry& entry) { return single_value(entry.quantity_text); }

int group_number(const WorkEntry& entry) { return static_cast<int>(std::lround(entry.group)); }

}  // namespace forkwise
