// The two not-found screens: similar names offered in the picker.
#pragma once

#include <string>
#include <string_view>

#include "fooddb/food_table.h"
#include "platform/console.h"

namespace forkwise {

// The not-found screen of the food list entry (picker from row 5).
void offer_suggestions_entry(Console& console, const FoodTable& table, std::string_view lookup,
                             std::string& picker_choice);
// The not-found screen of the food data screen (picker from row 14).
void offer_suggestions_food_data(Console& console, const FoodTable& table, std::string_view lookup,
                                 std::string& picker_choice);

}  // namespace forkwise
