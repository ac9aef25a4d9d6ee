// One food of FORKBASE as the programs use it: read once from its 36-byte
// record, at the file's edge, and never from the bytes again.
#pragma once

#include <string>
#include <string_view>

namespace forkwise {

// The seven exchange groups, numbered as the record's group field gives
// them. A record may still hold another number there (the append refuses
// one; an old or hand-made file may have it): the food keeps that number,
// 0 for a field that is no digit, and counts in no group.
enum class FoodGroup : int { kBread = 1, kMeat, kFat, kMilk, kVegetable, kFruit, kFree };

inline int group_number(FoodGroup group) { return static_cast<int>(group); }
inline bool is_exchange_group(FoodGroup group) {
  return group_number(group) >= 1 && group_number(group) <= 7;
}

struct Food {
  std::string name;  // as stored, without the blanks that fill its field
  std::string unit;  // the unit's field as stored, blanks and all
  FoodGroup group{};
  // The values of one unit.
  float calories = 0;
  float protein = 0;
  float carbohydrate = 0;
  float fat = 0;

  // The name in its field of 15 characters, as screens and reports show it.
  std::string shown_name() const;
};

// The food a record holds; a short record reads as if filled with blanks.
// Each number is the value of the text its field begins with, as a float.
Food food_of_record(std::string_view record);

// The 32-bit value of the number a text begins with. A text such as "9e99"
// (a quantity, or a field the append took by its first digit) is beyond the
// range of a float; it becomes the largest one rather than an undefined
// conversion.
float single_value(std::string_view text);

// Whether the name, in its field of 15 filled with blanks, begins with
// `start` (which may end in blanks).
bool shown_name_starts_with(const Food& food, std::string_view start);

}  // namespace forkwise
