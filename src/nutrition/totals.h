// The nutrient and exchange sums of the current food list.
#pragma once

#include <array>

#include "nutrition/exchanges.h"

namespace forkwise {

struct Nutrients {
  float calories = 0;
  float protein = 0;
  float carbohydrate = 0;
  float fat = 0;
};

struct Totals {
  std::array<Nutrients, 7> group_subtotals{};  // food groups 1-7
  Exchanges exchange_totals;
  Nutrients nutrient_totals;
  Exchanges shown_exchanges;
};

void reset_totals(Totals& totals);
// Adds one food's per-unit values times the quantity, by the rule of its group.
void add_food_to_totals(Totals& totals, int group, float calories, float protein, float carbohydrate,
                        float fat, float quantity);
// Rebuilds the nutrient totals from the group subtotals, sets negative
// exchange totals to 0 and copies them to the shown exchanges.
void finish_totals(Totals& totals);
// Per-serving values: nutrient totals divided in place, shown exchanges the
// exchange totals divided.
void divide_by_servings(Totals& totals, float servings);
// Each exchange divided by the servings.
Exchanges per_serving(const Exchanges& whole, float servings);
// The exchanges of one unit of a food as a list of it alone shows them: the
// food added with quantity 1 and the totals finished, so a negative one is 0.
Exchanges exchanges_of_one_unit(int group, const Nutrients& per_unit);

}  // namespace forkwise
