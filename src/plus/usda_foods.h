// The foods of the USDA release that FORKBASE is built from, as forkplus
// offers them: read from the compact file data/usda_foods.tsv that
// tools/build_usda_foods.py writes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace forkwise {

// Amounts are exact decimals with at most three places, kept in thousandths.
using Milli = std::int64_t;

struct UsdaMeasure {
  Milli amount = 0;  // how many of the named measure: 500 for half a "cup"
  Milli grams = 0;   // what that amount weighs
  std::string name;  // as the release spells it: "cup", "tbsp", "large"
};

struct UsdaFood {
  std::string number;  // NDB number, "01123"
  std::string group;   // food group code, "01"; empty when not known
  // Per 100 g: kcal and grams.
  Milli calories = 0;
  Milli protein = 0;
  Milli carbohydrate = 0;
  Milli fat = 0;
  std::string description;  // "Egg, whole, raw, fresh"
  std::vector<UsdaMeasure> measures;
  std::vector<std::string> names;  // what the shipped FORKBASE calls it: "brown rice"
  std::string search_text;         // the description in lower case
};

struct UsdaGroup {
  std::string code;
  std::string name;
};

// An everyday word the release spells another way: "oatmeal" is in the
// descriptions "cereals" and "oats".
struct UsdaWord {
  std::string word;                     // lower case
  std::vector<std::string> usda_words;  // lower case, each found at a word's start
};

struct UsdaFoods {
  std::vector<UsdaGroup> groups;
  std::vector<UsdaWord> words;
  std::vector<UsdaFood> foods;  // sorted by description, as the file has them
  // The group's name, or the empty text for an unknown code.
  std::string_view group_name(std::string_view code) const;
};

// "12.56", "0.5", "143": a value in thousandths as a plain decimal.
std::string milli_text(Milli value);

// The file's first line: its format and version.
inline constexpr std::string_view kUsdaFoodsFormat = "forkwise usda foods 2";

// Reads the whole text of the file. On any fault (another format, a line
// that does not read, a value out of range, a file cut short) gives nothing
// and a plain sentence naming the line in `error`.
std::optional<UsdaFoods> parse_usda_foods(std::string_view text, std::string* error);

// The foods whose description holds every word of `words` (separated by
// blanks), in any case, as indexes into foods, the likeliest first: those
// whose description begins with one of the words, then those with more of
// the words at the start of a word, then the shorter descriptions (in the
// file's order among equals). No words, no foods.
std::vector<int> search_usda_foods(const UsdaFoods& foods, std::string_view words);

}  // namespace forkwise
