// forkplus's list of the measures of the food taken.
#pragma once

#include <optional>
#include <string>

#include "platform/console.h"
#include "plus/usda_foods.h"

namespace forkwise {

// The measures offered for the food, each with its weight; gives the one
// taken, nothing for Esc. Keys typed before the list is shown are thrown
// away. A measure whose values would not fit the record's fields is refused
// on row 25 and the list waits again.
std::optional<UsdaMeasure> pick_usda_measure(Console& console, const UsdaFoods& foods, const UsdaFood& food,
                                             int& choice);

// "1 cup (4.86 large eggs)", "0.5 cup": the amount and the name of a measure.
std::string measure_text(const UsdaMeasure& measure);
// "50 g", "28.35 g".
std::string grams_text(Milli grams);

}  // namespace forkwise
