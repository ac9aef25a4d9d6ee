// The foods of the USDA release that FORKBASE is built from, as forkplus
// offers them: read from the compact file data/usda_foods.tsv that
// tools/build_usda_foods.py writes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fooddb/extra_nutrients.h"

namespace forkwise {

// Amounts are exact decimals with at most three places, kept in thousandths.
using Milli = std::int64_t;

struct UsdaMeasure {
  Milli amount = 0;  // how many of the named measure: 500 for half a "cup"
  Milli grams = 0;   // what that amount weighs
  std::string name;  // as the release spells it: "cup", "tbsp", "large"
};

// What a description says of how the food was made ready, if anything.
enum class UsdaForm { kCooked, kNeither, kRaw };  // "cooked", "prepared" | | "raw", "dry"

struct UsdaFood {
  std::string number;  // NDB number, "01123"
  std::string group;   // food group code, "01"; empty when not known
  // Per 100 g: kcal and grams.
  Milli calories = 0;
  Milli protein = 0;
  Milli carbohydrate = 0;
  Milli fat = 0;
  // Per 100 g, in the order of kExtraNutrients: grams of fibre, sugars and
  // saturated fat, milligrams of sodium, potassium and cholesterol; nothing
  // where the release does not give one.
  std::array<std::optional<Milli>, kExtraNutrientCount> extras{};
  std::string description;  // "Egg, whole, raw, fresh"
  std::vector<UsdaMeasure> measures;
  std::vector<std::string> names;  // what the shipped FORKBASE calls it: "brown rice"
  // For the search: the description in lower case, where each of its words
  // begins (a character not a blank, after none of A-Z a-z 0-9), a bit of
  // initial_bit() for the first character of each, and the form it names.
  std::string search_text;
  std::vector<std::uint16_t> word_starts;
  std::uint32_t word_initials = 0;
  UsdaForm form = UsdaForm::kNeither;
};

struct UsdaGroup {
  std::string code;
  std::string name;
};

// An everyday word the release words another way: "oatmeal" is
// "Cereals, oats, ...".
struct UsdaWord {
  std::string word;  // lower case
  std::string usda;  // lower case, what the descriptions say: "cereals, oats"
};

struct UsdaFoods {
  std::vector<UsdaGroup> groups;
  std::vector<UsdaWord> words;
  std::vector<UsdaFood> foods;  // sorted by description, as the file has them
  // The group's name, or the empty text for an unknown code.
  std::string_view group_name(std::string_view code) const;
};

// A bit for the character a word begins with: one for each of a to z, one
// for all digits, one for anything else.
constexpr std::uint32_t initial_bit(char ch) {
  if (ch >= 'a' && ch <= 'z') return std::uint32_t{1} << (ch - 'a');
  return std::uint32_t{1} << (ch >= '0' && ch <= '9' ? 26 : 27);
}

// Whether a lower-case word says how a food was made ready: "cooked",
// "boiled", "prepared", ... or "raw", "dry", "uncooked", ...
bool is_form_word(std::string_view word);
// The form the last of those words in the lower-case description names:
// "Apples, raw, without skin, cooked, boiled" is cooked, "Buckwheat groats,
// roasted, dry" and "Potatoes, french fried, frozen, unprepared" are dry or
// raw; neither where it has none.
UsdaForm form_of_description(std::string_view description);

// The decimal at the front of `text` in thousandths ("12.56" is 12560):
// digits with at most one point and three places after it, at most `max`;
// what follows it in `rest`. Nothing where it has no digit, more places or
// a larger value.
std::optional<Milli> leading_milli(std::string_view text, Milli max, std::string_view& rest);

// "12.56", "0.5", "143": a value in thousandths as a plain decimal.
std::string milli_text(Milli value);

// The file's first line: its format and version. Version 2, before the
// further nutrients, still reads, with none of them known.
inline constexpr std::string_view kUsdaFoodsFormat = "forkwise usda foods 3";
inline constexpr std::string_view kUsdaFoodsFormat2 = "forkwise usda foods 2";

// Reads the whole text of the file. On any fault (another format, a line
// that does not read, a value out of range, a file cut short) gives nothing
// and a plain sentence naming the line in `error`.
std::optional<UsdaFoods> parse_usda_foods(std::string_view text, std::string* error);

// Which foods a reader reads whole, for a use that needs only a few of them:
// those whose description holds every one of `words` (or the wording the
// file's everyday word stands for), and those with a name of the shipped
// database that holds every one of `name_parts`; all lower case.
struct UsdaFoodsWanted {
  std::vector<std::string> words;
  std::vector<std::string> name_parts;
};

// The same, but only the foods wanted are read whole (and held to the rules
// above), in the file's order, each with all its names; the other food and
// name lines are only counted, so a fault in one of those goes unsaid. Much
// quicker where few are wanted: one search of a script. No words, no foods.
std::optional<UsdaFoods> parse_usda_foods(std::string_view text, const UsdaFoodsWanted& wanted,
                                          std::string* error);

}  // namespace forkwise
