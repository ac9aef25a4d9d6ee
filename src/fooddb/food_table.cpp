/*
 * Cuts the bytes into 36-byte steps, adding one food for each.
 */
#include "fooddb/food_table.h"

#include <algorithm>

namespace forkwise {

FoodTable food_table_of(std::string_view bytes, std::uint64_t count) {
  FoodTable table;
  table.foods.reserve(static_cast<std::size_t>(count));
  for (std::uint64_t i = 0; i < count; ++i) {
    // substr throws for a start past the end; the clamp yields an empty record instead.
    table.add_record(
        bytes.substr(std::min(bytes.size(), static_cast<std::size_t>(i * kRecordSize)), kRecordSize));
  }
  return table;
}

}  // namespace forkwise
