/*
 * Evaluates the foods of the table in the fixed quantities, each as a meal of one, and keeps for a
 * food the quantity that lies nearest to what is left. The foods are then ranked by that distance
 * and cut to the number asked for.
 */
#include "diary/fitting_foods.h"

#include <algorithm>
#include <cmath>

#include "diary/day_figures.h"
#include "diary/exchange_lists.h"
#include "diary/meal_plan.h"

namespace forkwise {

std::vector<FittingFood> fitting_foods(const FoodTable& table, const Exchanges& left, int count) {
  std::vector<FittingFood> found;
  for (const Food& food : table.foods) {
    std::optional<FittingFood> best;
    for (const float quantity : kFittingQuantities) {
      FittingFood fit{work_entry(food), {}, 0};
      fit.entry.quantity_text = amount_text(quantity);
      fit.exchanges = evaluate_foods({&fit.entry}).exchanges;
      float total = 0;
      for (int list = 0; list < kListCount; ++list) {
        total += list_amount(fit.exchanges, list);
        // Too much counts like too little: with only 2 bread left, 1.5 bread and 0.5 fat are 0.5 +
        // 0.5 = 1 away.
        fit.distance += std::fabs(std::max(list_amount(left, list), 0.0f) - list_amount(fit.exchanges, list));
      }
      if (total <= 0) break;  // no quantity of it counts as an exchange
      // The quantities rise, so on a tie the smaller one stays.
      if (!best || fit.distance < best->distance) best = std::move(fit);
    }
    if (best) found.push_back(std::move(*best));
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const FittingFood& a, const FittingFood& b) { return a.distance < b.distance; });
  if (static_cast<int>(found.size()) > count) found.resize(static_cast<std::size_t>(count));
  return found;
}

}  // namespace forkwise
