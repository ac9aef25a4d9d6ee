// The in-memory copy of FORKBASE: the names and the data of every record.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace forkwise {

// The 36-byte record: name 15, unit 5, group 1, calories 4, protein 2,
// carbohydrate 3, fat 2, reserved 4.
inline constexpr int kRecordSize = 36;
inline constexpr int kNameWidth = 15;
inline constexpr int kDataWidth = kRecordSize - kNameWidth;

struct FoodTable {
  static constexpr int kCapacity = 1200;

  // Food i (counted from 1) is food_name[i - 1] and food_data[i - 1].
  std::vector<std::string> food_name;  // the 15-character name fields as stored
  std::vector<std::string> food_data;  // the other 21 characters of each record

  int food_count() const { return static_cast<int>(food_name.size()); }
  const std::string& name(int food) const { return food_name[food - 1]; }
  const std::string& data(int food) const { return food_data[food - 1]; }
  // Adds one record (shorter ones are padded with blanks) as the next food.
  void add_record(std::string_view record);
};

inline void FoodTable::add_record(std::string_view record) {
  std::string whole(record.substr(0, kRecordSize));
  whole.resize(kRecordSize, ' ');
  food_name.push_back(whole.substr(0, kNameWidth));
  food_data.push_back(whole.substr(kNameWidth));
}

}  // namespace forkwise
