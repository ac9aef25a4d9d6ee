#include "fooddb/food_lookup.h"

#include <algorithm>

namespace forkwise {

namespace {

// The SuggestionList's room; only the first 60 are ever shown.
constexpr std::size_t kSuggestionCapacity = 75;
constexpr std::size_t kPrefixLength = 2;
constexpr std::size_t kShortFormLength = 3;  // "ital", "choc", "veg": shorter ones begin too much

// The words of a text, parted by blanks.
std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  for (std::size_t at = text.find_first_not_of(' '); at != std::string_view::npos;) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    words.push_back(text.substr(at, end - at));
    at = text.find_first_not_of(' ', end);
  }
  return words;
}

}  // namespace

bool name_holds_word(std::string_view name, std::string_view word) {
  if (name.find(word) != std::string_view::npos) return true;
  const std::vector<std::string_view> own = words_of(name);
  return std::any_of(own.begin(), own.end(), [&](std::string_view part) {
    return part.size() >= kShortFormLength && word.starts_with(part);
  });
}

bool name_holds_every_word(std::string_view name, std::string_view lookup) {
  const std::vector<std::string_view> words = words_of(lookup);
  return !words.empty() && std::all_of(words.begin(), words.end(),
                                       [&](std::string_view word) { return name_holds_word(name, word); });
}

std::vector<std::string> names_holding_most_words(const FoodTable& table, std::string_view lookup) {
  const std::vector<std::string_view> words = words_of(lookup);
  std::vector<std::vector<std::string>> by_count(words.size() + 1);
  for (const Food& food : table.foods) {
    const auto held = static_cast<std::size_t>(std::count_if(
        words.begin(), words.end(), [&](std::string_view word) { return name_holds_word(food.name, word); }));
    if (held > 0) by_count[held].push_back(food.shown_name());
  }
  std::vector<std::string> names;
  for (std::size_t held = words.size(); held > 0 && names.size() < kSuggestionCapacity; --held) {
    for (std::string& name : by_count[held]) {
      if (names.size() == kSuggestionCapacity) break;
      names.push_back(std::move(name));
    }
  }
  return names;
}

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
  const std::vector<std::string_view> words = words_of(lookup);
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
