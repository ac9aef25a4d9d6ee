// The foods of FORKBASE in memory, in file order.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "fooddb/food.h"

namespace forkwise {

// The 36-byte record: name 15, unit 5, group 1, calories 4, protein 2,
// carbohydrate 3, fat 2, reserved 4.
inline constexpr int kRecordSize = 36;
inline constexpr int kNameWidth = 15;
inline constexpr int kDataWidth = kRecordSize - kNameWidth;

struct FoodTable {
  static constexpr int kCapacity = 1200;

  std::vector<Food> foods;

  int food_count() const { return static_cast<int>(foods.size()); }
  // Adds the food of one record (a shorter one reads as filled with blanks).
  void add_record(std::string_view record) { foods.push_back(food_of_record(record)); }
};

// The first `count` records of the bytes (the last perhaps in part, filled
// up with blanks) as a table: the one parse of FORKBASE every program
// makes.
FoodTable food_table_of(std::string_view bytes, std::uint64_t count);

}  // namespace forkwise
