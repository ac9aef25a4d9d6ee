#include "plus/plus_proposal.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>

#include "fooddb/append_rules.h"
#include "fooddb/food_table.h"
#include "text/number_format.h"

namespace forkwise {

namespace {

constexpr std::size_t kUnitWidth = 5;

// The first word of a measure's name ("cup" of "cup, chopped"), lower case.
std::string first_word(std::string_view name) {
  std::string word;
  for (const char ch : name) {
    if (ch == ' ' || ch == ',' || ch == '(') break;
    word += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  }
  return word;
}

struct Abbreviation {
  std::string_view word;
  std::array<std::string_view, 2> forms;  // the preferred first; an empty one is none
};

// A word not listed counts one of a kind: "1 ea" for one steak, fillet, roll.
constexpr std::array<std::string_view, 2> kEach = {"ea", ""};
constexpr Abbreviation kAbbreviations[] = {
    {"cup", {"cup", "c"}},
    {"cups", {"cup", "c"}},
    {"tbsp", {"tbs", "tb"}},
    {"tablespoon", {"tbs", "tb"}},
    {"tablespoons", {"tbs", "tb"}},
    {"tsp", {"tsp", "ts"}},
    {"teaspoon", {"tsp", "ts"}},
    {"teaspoons", {"tsp", "ts"}},
    {"oz", {"oz", ""}},
    {"fl", {"floz", ""}},
    {"fluid", {"floz", ""}},
    {"lb", {"lb", ""}},
    {"pound", {"lb", ""}},
    {"slice", {"sl", ""}},
    {"slices", {"sl", ""}},
    {"piece", {"pc", ""}},
    {"pieces", {"pc", ""}},
    {"serving", {"srv", "sv"}},
    {"servings", {"srv", "sv"}},
    {"nlea", {"srv", "sv"}},
    {"portion", {"srv", "sv"}},
    {"package", {"pkg", "pk"}},
    {"packet", {"pkt", "pk"}},
    {"container", {"ctr", ""}},
    {"can", {"can", ""}},
    {"jar", {"jar", ""}},
    {"bottle", {"btl", ""}},
    {"bar", {"bar", ""}},
    {"quart", {"qt", ""}},
    {"pint", {"pt", ""}},
    {"gallon", {"gal", ""}},
    {"stick", {"stk", ""}},
    {"link", {"lnk", ""}},
    {"links", {"lnk", ""}},
    {"scoop", {"scp", ""}},
    {"pat", {"pat", ""}},
    {"cubic", {"cu", ""}},
    {"strip", {"str", ""}},
    {"strips", {"str", ""}},
    {"g", {"g", ""}},
    {"ml", {"ml", ""}},
    {"large", {"lg", "ea"}},
    {"medium", {"md", "ea"}},
    {"small", {"sm", "ea"}},
    {"extra", {"xl", "ea"}},
};

const Abbreviation* abbreviation_of(std::string_view word) {
  for (const auto& abbreviation : kAbbreviations) {
    if (abbreviation.word == word) return &abbreviation;
  }
  return nullptr;
}

const std::array<std::string_view, 2>& unit_words(std::string_view word) {
  const Abbreviation* abbreviation = abbreviation_of(word);
  return abbreviation != nullptr ? abbreviation->forms : kEach;
}

// Whether a typed word names the measure whose name begins with `word`: the
// word itself, a short form a unit gives it, or another word of the table
// shortened the same way ("tablespoon" for "tbsp").
bool names_measure(std::string_view typed, std::string_view word) {
  if (typed.empty()) return false;
  if (typed == word) return true;
  const auto& forms = unit_words(word);
  if (std::find(forms.begin(), forms.end(), typed) != forms.end()) return true;
  const Abbreviation* typed_abbreviation = abbreviation_of(typed);
  return typed_abbreviation != nullptr && abbreviation_of(word) != nullptr &&
         typed_abbreviation->forms[0] == forms[0];
}

// A measure's amount as typed: digits with at most one point, at most three
// places after it; the rest of the text in `rest`.
constexpr Milli kMaxTypedAmount = 10'000'000;  // ten thousand of a measure

std::optional<Milli> typed_amount(std::string_view text, std::string_view& rest) {
  const std::optional<Milli> amount = leading_milli(text, kMaxTypedAmount, rest);
  if (!amount || *amount == 0) return std::nullopt;
  return amount;
}

// "cup (4.86 large eggs)" speaks of one cup; another amount of it keeps only
// the name.
std::string name_for_amount(const UsdaMeasure& measure, Milli amount) {
  if (amount == measure.amount) return measure.name;
  std::string name = measure.name.substr(0, measure.name.find('('));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name.empty() ? measure.name : name;
}

// 1000 as "1", 500 as ".5": a unit begins with "1" to "9" or ".".
std::string amount_text(Milli amount) {
  const std::string text = milli_text(amount);
  return amount < 1000 ? text.substr(1) : text;
}

// The weight as a unit: whole grams from 10 g up, tenths below.
std::string grams_unit(Milli grams) {
  std::string number;
  if (grams >= 9950) {
    number = std::to_string((grams + 500) / 1000);
  } else {
    const Milli tenths = std::max<Milli>(1, (grams + 50) / 100);
    number = (tenths >= 10 ? std::to_string(tenths / 10) : "") + "." + std::to_string(tenths % 10);
    if (number.size() > 2 && number.back() == '0') number.resize(number.size() - 2);
  }
  for (const std::string& unit : {number + " g", number + "g"}) {
    if (unit.size() <= kUnitWidth) return unit;
  }
  return "1 ea";
}

bool name_character(char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
         std::string_view(" %&'-./").find(ch) != std::string_view::npos;
}

// The description's parts between its commas, lower case, bracketed notes
// and other characters left out, blanks single.
std::vector<std::string> description_parts(std::string_view description) {
  std::vector<std::string> parts(1);
  int depth = 0;
  for (const char raw : description) {
    const char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(raw)));
    if (ch == '(') ++depth;
    if (ch == ')' && depth > 0) {
      --depth;
      continue;
    }
    if (depth > 0) continue;
    if (ch == ',') {
      parts.emplace_back();
      continue;
    }
    std::string& part = parts.back();
    const char kept = name_character(ch) ? ch : ' ';
    if (kept == ' ' && (part.empty() || part.back() == ' ')) continue;
    part += kept;
  }
  for (auto& part : parts) {
    while (!part.empty() && part.back() == ' ') part.pop_back();
  }
  std::erase_if(parts, [](const std::string& part) { return part.empty(); });
  return parts;
}

// ---- The group ----

enum class Kind { kDairy, kMeat, kFat, kFruit, kVegetable, kLegume, kStarch, kMixed };

struct GroupKind {
  std::string_view usda_group;
  Kind kind;
};

constexpr GroupKind kGroupKinds[] = {
    {"01", Kind::kDairy},  {"04", Kind::kFat},    {"05", Kind::kMeat},   {"07", Kind::kMeat},
    {"08", Kind::kStarch}, {"09", Kind::kFruit},  {"10", Kind::kMeat},   {"11", Kind::kVegetable},
    {"12", Kind::kFat},    {"13", Kind::kMeat},   {"15", Kind::kMeat},   {"16", Kind::kLegume},
    {"17", Kind::kMeat},   {"18", Kind::kStarch}, {"19", Kind::kStarch}, {"20", Kind::kStarch},
    {"25", Kind::kStarch},
};

Kind kind_of(std::string_view usda_group) {
  for (const auto& [group, kind] : kGroupKinds) {
    if (group == usda_group) return kind;
  }
  return Kind::kMixed;
}

// A FREE food, per unit, as the shipped database allows one.
// A vegetable with this much carbohydrate per 100 g counts as a starch.
constexpr Milli kStarchyVegetable = 12'000;

// The percentages of the food's energy from protein, carbohydrate and fat.
struct EnergyShares {
  Milli protein = 0;
  Milli carbohydrate = 0;
  Milli fat = 0;
};

std::optional<EnergyShares> energy_shares(const UsdaFood& food) {
  const Milli protein = 4 * food.protein;
  const Milli carbohydrate = 4 * food.carbohydrate;
  const Milli fat = 9 * food.fat;
  const Milli total = protein + carbohydrate + fat;
  if (total == 0) return std::nullopt;
  return EnergyShares{protein * 100 / total, carbohydrate * 100 / total, fat * 100 / total};
}

char largest_share(const EnergyShares& shares) {
  if (shares.carbohydrate >= shares.protein && shares.carbohydrate >= shares.fat) return '1';
  return shares.protein >= shares.fat ? '2' : '3';
}

}  // namespace

std::vector<UsdaMeasure> offered_measures(const UsdaFood& food) {
  std::vector<UsdaMeasure> measures = food.measures;
  const bool has_ounce = std::any_of(measures.begin(), measures.end(), [](const UsdaMeasure& m) {
    return m.amount == 1000 && first_word(m.name) == "oz";
  });
  if (!has_ounce) measures.push_back({1000, 28350, "oz"});
  measures.push_back({100'000, 100'000, "g"});
  return measures;
}

std::optional<UsdaMeasure> typed_measure(const std::vector<UsdaMeasure>& offered, std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  std::string_view rest;
  const std::optional<Milli> amount = typed_amount(text, rest);
  if (!amount) return std::nullopt;
  const std::string typed = first_word(rest.substr(std::min(rest.size(), rest.find_first_not_of(' '))));
  for (const UsdaMeasure& measure : offered) {
    if (!names_measure(typed, first_word(measure.name)) || measure.amount <= 0) continue;
    // The weight of the typed amount, rounded to the milligram, half up.
    const Milli grams = (measure.grams * *amount + measure.amount / 2) / measure.amount;
    if (grams == 0) return std::nullopt;
    return UsdaMeasure{*amount, grams, name_for_amount(measure, *amount)};
  }
  return std::nullopt;
}

std::string proposed_unit(const UsdaMeasure& measure) {
  const std::string amount = amount_text(measure.amount);
  // "1 cup", then ".5 c", then "8floz": a blank between where one fits.
  for (const std::string_view separator : {" ", ""}) {
    for (const std::string_view word : unit_words(first_word(measure.name))) {
      const std::string unit = amount + std::string(separator) + std::string(word);
      if (!word.empty() && unit.size() <= kUnitWidth) return unit;
    }
  }
  return grams_unit(measure.grams);
}

std::string proposed_name(std::string_view description) {
  constexpr std::size_t kWidth = kNameWidth;
  std::vector<std::string> parts = description_parts(description);
  // A name begins with a letter: "100% natural cereal" gives "natural cereal".
  while (!parts.empty()) {
    std::string& first = parts.front();
    first.erase(0, std::min(first.size(), first.find_first_of("abcdefghijklmnopqrstuvwxyz")));
    while (!first.empty() && first.front() == ' ') first.erase(0, 1);
    if (!first.empty()) break;
    parts.erase(parts.begin());
  }
  std::string name;
  for (const std::string& part : parts) {
    const std::size_t room = name.empty() ? kWidth : kWidth - std::min(kWidth, name.size() + 1);
    std::string taken = part;
    if (taken.size() > room) {
      // Only the first part is cut, at a blank, so the name still says what
      // the food is; a later part that does not fit is left out.
      if (!name.empty()) continue;
      const std::size_t blank = taken.rfind(' ', room);
      taken.resize(blank == std::string::npos || blank == 0 ? room : blank);
    }
    if (!name.empty()) name += ' ';
    name += taken;
  }
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name.empty() ? "food" : name;
}

std::string proposed_group(const UsdaFood& food, const UnitValues& values) {
  if (text_value(values.calories) <= kFreeMostCalories &&
      text_value(values.carbohydrate) <= kFreeMostCarbohydrate) {
    return std::string(kFreeGroup);
  }
  const std::optional<EnergyShares> shares = energy_shares(food);
  // Too rich to be FREE with no energy from the three (alcohol): the group
  // the append's rule suggests.
  if (!shares) {
    AppendDraft draft;
    draft.protein = values.protein;
    draft.carbohydrate = values.carbohydrate;
    draft.fat = values.fat;
    return std::string(suggested_group(draft));
  }
  switch (kind_of(food.group)) {
    case Kind::kDairy:
      if (shares->carbohydrate >= 20) return "4";
      return shares->protein >= 20 ? "2" : "3";
    case Kind::kMeat: return "2";
    case Kind::kFat: return "3";
    case Kind::kFruit: return "6";
    case Kind::kVegetable: return food.carbohydrate >= kStarchyVegetable ? "1" : "5";
    case Kind::kLegume:
      if (shares->fat >= 60) return "3";
      return shares->carbohydrate >= 30 ? "1" : "2";
    case Kind::kStarch: return shares->fat >= 60 ? "3" : "1";
    case Kind::kMixed: break;
  }
  return std::string(1, largest_share(*shares));
}

}  // namespace forkwise
