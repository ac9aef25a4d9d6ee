// The further nutrients of a meal, a day or a unit, added up over foods of
// which some may not know one: what is known is added, and the total says
// how many foods it lacks ("sodium at least 1,840 mg; 2 foods not known").
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "fooddb/extra_nutrients.h"

namespace forkwise {

struct ExtraTotal {
  float amount = 0;   // over the foods that know it
  int not_known = 0;  // the foods that do not
  int foods = 0;      // every food added

  bool complete() const { return not_known == 0; }
  bool any_known() const { return not_known < foods; }
};

struct ExtraTotals {
  std::array<ExtraTotal, kExtraNutrientCount> nutrients{};

  // One food: its values of one unit times the quantity.
  void add(const ExtraNutrients& per_unit, float quantity);
  ExtraTotals& operator+=(const ExtraTotals& other);
};

// An amount as the screens show it: grams to tenths, milligrams whole with
// a comma between thousands ("1.2 g", "1,840 mg").
std::string extra_amount_text(std::size_t nutrient, float amount);

// A total as the screens and reports say it: "sodium 1,840 mg", "sodium at
// least 1,840 mg; 2 foods not known" ("1 food"), "sodium not known" when no
// food knows it. Without the name where `named` is false.
std::string extra_total_text(std::size_t nutrient, const ExtraTotal& total, bool named = true);

}  // namespace forkwise
