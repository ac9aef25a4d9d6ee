#include "plus/usda_unit_values.h"

#include <array>

namespace forkwise {

namespace {

// A value per 100 g in thousandths times grams in thousandths, / 100: the
// value for the unit in units of 10^-8.
constexpr Milli kPerUnit = 100'000'000;

struct NumberField {
  Milli UsdaFood::*per_100g;
  std::string UnitValues::*text;
  std::size_t width;
};

constexpr std::array<NumberField, 4> kNumberFields = {{
    {&UsdaFood::calories, &UnitValues::calories, 4},
    {&UsdaFood::protein, &UnitValues::protein, 2},
    {&UsdaFood::carbohydrate, &UnitValues::carbohydrate, 3},
    {&UsdaFood::fat, &UnitValues::fat, 2},
}};

// `value` is exact, in units of 10^-8; rounded half up.
std::optional<std::string> field_text(Milli value, std::size_t width) {
  const Milli tenths = (value + kPerUnit / 20) / (kPerUnit / 10);
  if (tenths == 0) return "0";
  if (tenths < 10) return "." + std::to_string(tenths);
  if (width >= 3 && tenths < 100) {
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
    return text;
  }
  std::string text = std::to_string((value + kPerUnit / 2) / kPerUnit);
  if (text.size() > width) return std::nullopt;
  return text;
}

}  // namespace

std::optional<UnitValues> unit_values(const UsdaFood& food, Milli grams) {
  // Far beyond any unit (a typed amount may come to more), and the product
  // of a value per 100 g and the weight stays in range below it.
  constexpr Milli kMaxUnitGrams = 100'000'000;
  if (grams < 0 || grams > kMaxUnitGrams) return std::nullopt;
  UnitValues values;
  for (const auto& field : kNumberFields) {
    auto text = field_text(food.*field.per_100g * grams, field.width);
    if (!text) return std::nullopt;
    values.*field.text = std::move(*text);
  }
  return values;
}

ExtraNutrients unit_extras(const UsdaFood& food, Milli grams) {
  constexpr Milli kHundredth = kPerUnit / 100;
  ExtraNutrients extras;
  for (std::size_t i = 0; i < kExtraNutrientCount; ++i) {
    if (const auto& per_100g = food.extras[i]) {
      extras.texts[i] = hundredths_text((*per_100g * grams + kHundredth / 2) / kHundredth);
    }
  }
  return extras;
}

}  // namespace forkwise
