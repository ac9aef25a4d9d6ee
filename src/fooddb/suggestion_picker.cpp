#include "fooddb/suggestion_picker.h"

namespace forkwise {

void pick_suggestion(Console&, std::vector<std::string>&, float, float, float, float, float, std::string&) {}
void offer_suggestions_entry(Console&, const FoodTable&, std::string_view, std::string&) {}
void offer_suggestions_food_data(Console&, const FoodTable&, std::string_view, std::string&) {}

}  // namespace forkwise
