// The suggestion picker and the two not-found screens that show it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "fooddb/food_table.h"

namespace forkwise {

// Shows up to 60 entries in five columns of twelve and lets the user move a
// highlight; Enter puts the highlighted entry into picker_choice, Esc leaves
// it as it was. Argument check as menu_select, with its own bound.
void pick_suggestion(Console& console, std::vector<std::string>& pick_list, float top_row, float column,
                     float foreground, float background, float row_spacing, std::string& picker_choice);

// The not-found screen of the food list entry (picker from row 5).
void offer_suggestions_entry(Console& console, const FoodTable& table, std::string_view lookup,
                             std::string& picker_choice);
// The not-found screen of the food data screen (picker from row 14).
void offer_suggestions_food_data(Console& console, const FoodTable& table, std::string_view lookup,
                                 std::string& picker_choice);

}  // namespace forkwise
