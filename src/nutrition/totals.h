// What a list of foods comes to: its nutrient totals and its exchanges, for
// the whole list or one serving of it.
#pragma once

#include <array>
#include <span>

#include "nutrition/exchanges.h"
#include "nutrition/work_entry.h"

namespace forkwise {

struct Nutrients {
  float calories = 0;
  float protein = 0;
  float carbohydrate = 0;
  float fat = 0;
};

// The finished totals of a list: no exchange below 0.
struct Totals {
  Nutrients nutrients;
  Exchanges exchanges;
};

// The totals of the entries: each added in the order of the list, at its
// quantity, then finished. The figures are those of sums kept running as the
// foods were typed, down to the last bit.
Totals totals_of(std::span<const WorkEntry> entries);

// The exchanges one food at its quantity adds to the running totals of its
// list: its share as the list counts it, below 0 where it takes away (the
// lean meat that leaves less fat than its own). A list's finished exchanges
// are the sum of its foods' shares, each list below 0 counted as 0.
Exchanges exchange_share(const WorkEntry& food);

// One unit of a food, as a list of it alone with quantity 1 comes to.
Totals totals_of_one_unit(const WorkEntry& food);

// Each nutrient and each exchange divided by the servings.
Totals per_serving(const Totals& whole, float servings);

// The steps of totals_of, one food at a time.
struct RunningTotals {
  std::array<Nutrients, 7> group_subtotals{};  // food groups 1-7
  Exchanges exchange_totals;                   // below 0 where a food took more than it gave
};

// Adds one food's per-unit values times the quantity, by the rule of its group.
void add_food_to_totals(RunningTotals& totals, int group, const Nutrients& per_unit, float quantity);
// The nutrients summed over the groups in their order 1 to 7, and the
// exchanges with every negative one as 0.
Totals finish_totals(const RunningTotals& totals);

}  // namespace forkwise
