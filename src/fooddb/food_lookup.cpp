#include "fooddb/food_lookup.h"

#include <algorithm>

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

std::optional<std::size_t> find_food(const FoodTable& table, std::string_view lookup) {
  // Only a name in its field of 15 is a stored name; it is compared without
  // the blanks that fill it.
  if (lookup.size() != static_cast<std::size_t>(kNameWidth)) return std::nullopt;
  const std::string_view name = lookup.substr(0, lookup.find_last_not_of(' ') + 1);
  for (std::size_t i = 0; i < table.foods.size(); ++i) {
    if (table.foods[i].name == name) return i;
  }
  return std::nullopt;
}

std::vector<std::string> similar_names(const FoodTable& table, std::string_view lookup) {
  // The prefix of the padded name, so "a" looks for "a " like the callers do.
  const std::string prefix = lookup_name(lookup).substr(0, kPrefixLength);
  std::vector<std::string> names;
  for (const Food& food : table.foods) {
    if (names.size() == kSuggestionCapacity) break;
    if (shown_name_starts_with(food, prefix)) names.push_back(food.shown_name());
  }
  return names;
}

std::vector<std::string> names_holding_words(const FoodTable& table, std::string_view lookup) {
  std::vector<std::string_view> words;
  for (std::size_t at = lookup.find_first_not_of(' '); at != std::string_view::npos;) {
    const std::size_t end = std::min(lookup.find(' ', at), lookup.size());
    words.push_back(lookup.substr(at, end - at));
    at = lookup.find_first_not_of(' ', end);
  }
  std::vector<std::string> names;
  if (words.empty()) return names;
  for (const Food& food : table.foods) {
    if (names.size() == kSuggestionCapacity) break;
    if (std::all_of(words.begin(), words.end(),
                    [&](std::string_view word) { return food.name.find(word) != std::string::npos; })) {
      names.push_back(food.shown_name());
    }
  }
  return names;
}

}  // namespace forkwise
