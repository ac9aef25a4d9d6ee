#include "fooddb/food_lookup.h"

namespace forkwise {

std::string lowercase_name(std::string_view text) { return std::string(text); }
std::string lookup_name(std::string_view lowered) { return std::string(lowered); }
std::optional<int> find_food(const FoodTable&, std::string_view) { return std::nullopt; }
std::vector<std::string> similar_names(const FoodTable&, std::string_view) {
  return {std::string(kNoSuggestions)};
}

}  // namespace forkwise
