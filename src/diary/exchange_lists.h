// The six exchange lists of a plan and a day, by number in the screens'
// order: bread, meat, fat, milk, vegetable, fruit.
#pragma once

#include <array>
#include <string_view>

#include "nutrition/exchanges.h"

namespace forkwise {

inline constexpr int kListCount = 6;
inline constexpr std::array<std::string_view, kListCount> kListTitles = {"BREAD", "MEAT", "FAT",
                                                                         "MILK",  "VEG.", "FRUIT"};

inline float& list_amount(Exchanges& x, int list) {
  std::array<float*, kListCount> lists = {&x.bread, &x.meat, &x.fat, &x.milk, &x.vegetable, &x.fruit};
  return *lists[static_cast<std::size_t>(list)];
}
inline float list_amount(const Exchanges& x, int list) {
  return list_amount(const_cast<Exchanges&>(x), list);
}

}  // namespace forkwise
