// The two not-found screens: similar names offered in the picker.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "fooddb/food_table.h"
#include "platform/console.h"

namespace forkwise {

// A stored name taken with Enter, as the picker shows it (in its field of 15).
struct PickedName {
  std::string name;
};
// Left with Esc: nothing taken.
struct PickerEscaped {};
// No name to offer: the picker showed "NO SUGGESTIONS ", and Enter took it.
struct NothingToOffer {};

// What became of the names offered.
using SuggestionPick = std::variant<PickedName, PickerEscaped, NothingToOffer>;

// The entry the picker shows when no name is like the one typed.
inline constexpr std::string_view kNoSuggestions = "NO SUGGESTIONS ";

// The not-found screen of the food list entry (picker from row 5).
SuggestionPick offer_suggestions_entry(Console& console, const FoodTable& table, std::string_view lookup);
// The not-found screen of the food data screen (picker from row 14).
SuggestionPick offer_suggestions_food_data(Console& console, const FoodTable& table, std::string_view lookup);

}  // namespace forkwise
