// The further nutrients of a food that a care team asks for beyond the
// record's four: fibre, sugars, saturated fat, sodium, potassium and
// cholesterol. They do not fit FORKBASE's 36-byte records, so a food keeps
// them by its name and unit in a text file beside FORKBASE (FORKNUTR: the
// shipped foods' comes with the programs, the person's own foods' is in the
// folder FORKBASE is in):
//
//   forkwise nutrients 1
//   # comments
//   apple<TAB>1 sm<TAB>3.58<TAB>15.48<TAB>0.04<TAB>1.49<TAB>159.43<TAB>0
//
// the name and unit as the record has them (without the blanks that fill
// their fields), then the six values per unit in the order of
// kExtraNutrients: grams of the first three, milligrams of the others. An
// empty field is a value not known, which is never taken as 0.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fooddb/food.h"

namespace forkwise {

struct ExtraNutrientKind {
  std::string_view name;  // "saturated fat", as screens, FORKPLAN and CSV headers name it
  std::string_view unit;  // "g" or "mg"
};

inline constexpr std::size_t kExtraNutrientCount = 6;
inline constexpr std::array<ExtraNutrientKind, kExtraNutrientCount> kExtraNutrients = {{
    {"fibre", "g"},
    {"sugars", "g"},
    {"saturated fat", "g"},
    {"sodium", "mg"},
    {"potassium", "mg"},
    {"cholesterol", "mg"},
}};
// Their places in kExtraNutrients.
enum ExtraNutrient : std::size_t { kFibre, kSugars, kSaturatedFat, kSodium, kPotassium, kCholesterol };

// The six values of one unit, each as the decimal text the files keep it
// in ("1.56", "0"), empty where it is not known.
struct ExtraNutrients {
  std::array<std::string, kExtraNutrientCount> texts;

  bool known(std::size_t nutrient) const { return !texts[nutrient].empty(); }
  bool any_known() const;
  // The value of a known one, as a float like the record's values.
  float value(std::size_t nutrient) const;
  friend bool operator==(const ExtraNutrients&, const ExtraNutrients&) = default;
};

// Whether a text can stand for a value: empty (not known), or digits with at
// most one point, at most 12 characters, as every reader of the files reads
// back whole.
bool is_nutrient_text(std::string_view text);

// The six fields of a line (its last six, in order), or nothing where one
// is not such a text.
std::optional<ExtraNutrients> extra_nutrients_of_fields(
    std::span<const std::string_view, kExtraNutrientCount> fields);

struct FoodNutrients {
  std::string name;  // without the blanks of its field
  std::string unit;  // the same
  ExtraNutrients values;
};

// The line of a food of FORKBASE.
FoodNutrients food_nutrients(const Food& food, ExtraNutrients values);

// The file's first line.
inline constexpr std::string_view kNutrientsFormat = "forkwise nutrients 1";
inline constexpr const char* kNutrientsFileName = "FORKNUTR";

struct NutrientsTable {
  std::vector<FoodNutrients> foods;  // one a name, sorted by name

  // The food of that name (blanks at the end left out), or null.
  const FoodNutrients* find(std::string_view name) const;
  // The food put in (replacing one of its name), or taken out.
  void put(FoodNutrients food);
  void remove(std::string_view name);
};

// Reads the whole text of a file. Nothing, with a plain sentence naming the
// line in `error`, where it is of another format or a line does not read.
std::optional<NutrientsTable> parse_nutrients(std::string_view text, std::string* error);

// The whole text of the file: its first line, a comment, a line a food.
std::string nutrients_text(const NutrientsTable& table);

// The further nutrients of one unit of `food`: those of the person's own
// line of its name and unit, else of the shipped one, else not known. A
// line of its name for another unit says nothing of this one.
ExtraNutrients extra_nutrients_of(const Food& food, const NutrientsTable& own, const NutrientsTable& shipped);

// "3.58": a value in hundredths as a plain decimal.
std::string hundredths_text(long long hundredths);

}  // namespace forkwise
