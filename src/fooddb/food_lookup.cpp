#include "fooddb/food_lookup.h"

namespace forkwise {

namespace {

// The SuggestionList's room; only the first 60 are ever shown.
constexpr std::size_t kSuggestionCapacity = 75;
constexpr std::size_t kPrefixLength = 2;

}  // namespace

std::string lowercase_name(std::string_view text) {
  std::string lowered(text);
  // Only A to Z: bytes of code page 437 above 127 (accented letters) stay.
  for (char& ch : lowered) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return lowered;
}

std::string lookup_name(std::string_view lowered) {
  std::string name(lowered);
  if (name.size() < static_cast<std::size_t>(kNameWidth)) name.resize(kNameWidth, ' ');
  return name;
}

std::optional<int> find_food(const FoodTable& table, std::string_view lookup) {
  for (int i = 1; i <= table.food_count(); ++i) {
    if (table.name(i) == lookup) return i;
  }
  return std::nullopt;
}

std::vector<std::string> similar_names(const FoodTable& table, std::string_view lookup) {
  // The prefix of the padded name, so "a" looks for "a " like the callers do.
  const std::string prefix = lookup_name(lookup).substr(0, kPrefixLength);
  std::vector<std::string> names;
  for (int i = 1; i <= table.food_count() && names.size() < kSuggestionCapacity; ++i) {
    if (table.name(i).starts_with(prefix)) names.push_back(table.name(i));
  }
  if (names.empty()) names.emplace_back(kNoSuggestions);
  return names;
}

}  // namespace forkwise
