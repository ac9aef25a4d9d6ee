// What forkplus proposes for a new FORKBASE record made from a USDA food:
// the measures to choose from, and for the chosen one a unit, a name and a
// food group, each of which the user may change.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plus/usda_foods.h"
#include "plus/usda_unit_values.h"

namespace forkwise {

// The food's own household measures, then 1 oz where it has none of just
// one ounce (a food measured by 3 oz still gets 1 oz), then 100 g.
std::vector<UsdaMeasure> offered_measures(const UsdaFood& food);

// The measure a typed unit names: an amount above 0 (digits with at most one
// point) and a word naming one of the offered measures, as the release spells
// it or as a unit shortens it ("2 tbs", "0.5 cup", ".5c", "30 g", "1 lg"),
// the first such measure in the list. Its weight follows from that measure's
// ("0.5 cup" of a cup of 174 g weighs 87 g). Nothing when the text names none
// of them.
std::optional<UsdaMeasure> typed_measure(const std::vector<UsdaMeasure>& offered, std::string_view text);

// At most 5 characters, beginning with "1" to "9" or ".": the amount and a
// short word for the measure ("1 cup", ".5 c", "1 tbs", "1 oz", "1 sl",
// "1 ea" for one of a kind: large, medium, piece, fruit ...), or, where no
// such form fits, the weight ("113 g").
std::string proposed_unit(const UsdaMeasure& measure);

// At most 15 characters, lower case, beginning with a letter: the parts of
// the description between its commas, in order, each one taken when it
// still fits ("Egg, whole, raw, fresh" gives "egg whole raw"), bracketed
// notes left out.
std::string proposed_name(std::string_view description);

// The FORKBASE group digit "1" to "7": FREE when one unit holds at most 20
// kcal and 5 g carbohydrate (as the shipped database allows a FREE food),
// else by the USDA group and where the food's energy comes from (dairy: milk
// when carbohydrate gives a fifth of it, else meat when protein does, else
// fat; vegetables: bread when starchy; grains and sweets: bread unless fat
// gives most; meats: meat; ...).
std::string proposed_group(const UsdaFood& food, const UnitValues& values);

}  // namespace forkwise
