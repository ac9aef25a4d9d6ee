// A USDA food's values for one unit of a chosen weight, as the four number
// fields of a FORKBASE record.
#pragma once

#include <optional>
#include <string>

#include "plus/usda_foods.h"

namespace forkwise {

struct UnitValues {
  std::string calories;      // at most 4 characters
  std::string protein;       // at most 2
  std::string carbohydrate;  // at most 3
  std::string fat;           // at most 2
};

// The values per 100 g times the grams / 100, rounded half up from the exact
// decimal product as the shipped FORKBASE is: whole numbers from 10 up; below
// 10 one decimal where the field has room for it ("2.5" in the calorie and
// carbohydrate fields, ".5" in the protein and fat fields, where values from
// 1 up are whole numbers); a value that rounds to zero is "0". Nothing when
// a value does not fit its field (more than 99 g of protein, say), or the
// weight is more than 100 kg.
std::optional<UnitValues> unit_values(const UsdaFood& food, Milli grams);

// The further nutrients of one unit of that weight, rounded half up to
// hundredths as the shipped ones are; not known where the food does not
// give one. The weight is at most 100 kg (as unit_values takes it).
ExtraNutrients unit_extras(const UsdaFood& food, Milli grams);

}  // namespace forkwise
