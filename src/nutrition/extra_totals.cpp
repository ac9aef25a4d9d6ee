/*
 * Adds up the further nutrients while counting the foods that lack each one, so a gap is told in
 * the text instead of passing as zero. Single foods enter through add, += merges whole sums, and
 * extra_total_text words the result around the figure from extra_amount_text.
 */
#include "nutrition/extra_totals.h"

#include <algorithm>
#include <cmath>

namespace forkwise {

void ExtraTotals::add(const ExtraNutrients& per_unit, float quantity) {
  for (std::size_t i = 0; i < kExtraNutrientCount; ++i) {
    ExtraTotal& total = nutrients[i];
    // Counted whether known or not, because any_known compares not_known with it.
    ++total.foods;
    if (per_unit.known(i)) {
      const float amount = per_unit.value(i) * quantity;
      total.amount += amount;
    } else {
      ++total.not_known;
    }
  }
}

ExtraTotals& ExtraTotals::operator+=(const ExtraTotals& other) {
  for (std::size_t i = 0; i < kExtraNutrientCount; ++i) {
    nutrients[i].amount += other.nutrients[i].amount;
    nutrients[i].not_known += other.nutrients[i].not_known;
    nutrients[i].foods += other.nutrients[i].foods;
  }
  return *this;
}

std::string extra_amount_text(std::size_t nutrient, float amount) {
  // A food taken back out may leave a sum a hair below 0.
  const double value = std::max(0.0, static_cast<double>(amount));
  const bool milligrams = kExtraNutrients[nutrient].unit == "mg";
  // Grams become whole tenths before they are split, so a carry comes out right: 0.96 gives 10,
  // shown as 1.0.
  const long long scaled = std::llround(milligrams ? value : value * 10);
  std::string digits = std::to_string(milligrams ? scaled : scaled / 10);
  // Commas go in from the right: 1234567 is cut at 4, then at 1, giving 1,234,567.
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  if (!milligrams) digits += "." + std::to_string(scaled % 10);
  return digits + " " + std::string(kExtraNutrients[nutrient].unit);
}

std::string extra_total_text(std::size_t nutrient, const ExtraTotal& total, bool named) {
  std::string text = named ? std::string(kExtraNutrients[nutrient].name) + " " : std::string();
  // With no foods any_known is false too; the second test lets that case read as a zero amount.
  if (!total.any_known() && total.foods > 0) return text + "not known";
  if (total.complete()) return text + extra_amount_text(nutrient, total.amount);
  return text + "at least " + extra_amount_text(nutrient, total.amount) + "; " +
         std::to_string(total.not_known) + (total.not_known == 1 ? " food" : " foods") + " not known";
}

}  // namespace forkwise
