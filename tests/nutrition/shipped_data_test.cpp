// Checks the food database that ships with Forkwise, data/FORKBASE, as it is
// committed, and the list it is built from, data/foods.csv: every field of
// every record, names a person types and can reach in the picker, the FREE
// limit, units that hold what their household measure says, and the
// reference foods the help pages use, evaluated by the program's own record
// reading and exchange arithmetic. tools/build_forkbase.py writes the file.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fooddb/food_lookup.h"
#include "fooddb/food_table.h"
#include "nutrition/totals.h"
#include "nutrition/work_entry.h"
#include "support/csv_fields.h"

namespace forkwise {
namespace {

std::string ReadDataFile(const std::string& name) {
  const std::string path = std::string(FORKWISE_DATA_DIR) + "/" + name;
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "cannot open " << path;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The shipped file as the program holds it.
const FoodTable& Shipped() {
  static const FoodTable table = [] {
    const std::string bytes = ReadDataFile("FORKBASE");
    FoodTable t;
    for (std::size_t at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize) {
      t.add_record(std::string_view(bytes).substr(at, kRecordSize));
    }
    return t;
  }();
  return table;
}

std::string TrimRight(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

// Food `food` of the shipped file, counted from 1 as the records are.
const Food& FoodOf(int food) { return Shipped().foods[static_cast<std::size_t>(food - 1)]; }
std::string NameOf(int food) { return FoodOf(food).name; }
WorkEntry EntryOf(int food) { return work_entry(FoodOf(food)); }
std::string RawOf(int food) {
  static const std::string bytes = ReadDataFile("FORKBASE");
  return bytes.substr(static_cast<std::size_t>(food - 1) * kRecordSize, kRecordSize);
}

// The food the program finds for a typed name, as the food list looks it up.
std::optional<int> Lookup(std::string_view typed) {
  const auto found = find_food(Shipped(), lookup_name(lowercase_name(typed)));
  if (!found) return std::nullopt;
  return static_cast<int>(*found) + 1;
}

// The exchanges of one unit of a food, before any clamping.
Exchanges ExchangesOf(int food) {
  const WorkEntry entry = EntryOf(food);
  RunningTotals totals;
  add_food_to_totals(totals, group_number(entry),
                     {entry.calories, entry.protein, entry.carbohydrate, entry.fat}, 1.0f);
  return totals.exchange_totals;
}

std::array<float, 6> AsArray(const Exchanges& e) {
  return {e.bread, e.meat, e.fat, e.milk, e.vegetable, e.fruit};
}

// Why a number field breaks the rules, or "" when it keeps them:
// right-justified, then digits with at most one '.', beginning with a digit
// or '.', and not a lone '.'.
std::string NumberFieldProblem(std::string_view field) {
  const auto first = field.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";  // blank means 0
  const std::string_view text = field.substr(first);
  if (text.find(' ') != std::string_view::npos) return "not right-justified";
  if (std::count(text.begin(), text.end(), '.') > 1) return "more than one '.'";
  for (char ch : text) {
    if (!(ch == '.' || (ch >= '0' && ch <= '9'))) return "a character that is not a digit or '.'";
  }
  if (text == ".") return "a lone '.'";
  return "";
}

// Why a record breaks the field rules, or "" when it keeps them.
std::string RecordProblem(const std::string& raw) {
  for (unsigned char ch : raw) {
    if (ch < 0x20 || ch > 0x7e) return "a byte that is not printable ASCII";
  }
  const std::string name = TrimRight(std::string_view(raw).substr(0, 15));
  if (name.empty() || name[0] < 'a' || name[0] > 'z') return "name does not begin with a-z";
  for (char ch : name) {
    const bool allowed = (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
                         std::string_view(" %&'-./").find(ch) != std::string_view::npos;
    if (!allowed) return std::string("name has the character '") + ch + "'";
  }
  if (name.find("  ") != std::string::npos) return "name has two blanks in a row";
  const char unit = raw[15];
  if (!((unit >= '1' && unit <= '9') || unit == '.')) return "unit does not begin with 1-9 or '.'";
  if (raw[20] < '1' || raw[20] > '7') return "group is not 1-7";
  struct Number {
    const char* what;
    std::size_t at, width;
  };
  constexpr Number kNumbers[] = {
      {"calories", 21, 4}, {"protein", 25, 2}, {"carbohydrate", 27, 3}, {"fat", 30, 2}};
  for (const Number& n : kNumbers) {
    const std::string problem = NumberFieldProblem(std::string_view(raw).substr(n.at, n.width));
    if (!problem.empty()) return std::string(n.what) + " field has " + problem;
  }
  if (raw.substr(32) != "    ") return "reserved bytes are not blank";
  return "";
}

TEST(ShippedData, FileIsWholeRecords) {
  const std::string bytes = ReadDataFile("FORKBASE");
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.size() % kRecordSize, 0u) << bytes.size() << " bytes";
}

TEST(ShippedData, RecordCountLeavesRoomForTheUsersFoods) {
  const int count = Shipped().food_count();
  EXPECT_GE(count, 700);
  // The table holds 1200 foods; at least 200 of them are the user's.
  EXPECT_LE(count + 200, FoodTable::kCapacity);
}

TEST(ShippedData, EveryRecordKeepsTheFieldRules) {
  for (int food = 1; food <= Shipped().food_count(); ++food) {
    EXPECT_EQ(RecordProblem(RawOf(food)), "") << "record \"" << RawOf(food) << "\"";
  }
}

TEST(ShippedData, NamesAreUnique) {
  std::map<std::string, int> seen;
  for (int food = 1; food <= Shipped().food_count(); ++food) ++seen[NameOf(food)];
  for (const auto& [name, times] : seen) {
    EXPECT_EQ(times, 1) << "\"" << name << "\" is in the file " << times << " times";
  }
}

TEST(ShippedData, EveryFoodGroupHasFoods) {
  std::map<int, int> per_group;
  for (int food = 1; food <= Shipped().food_count(); ++food) {
    ++per_group[group_number(EntryOf(food))];
  }
  for (int group = 1; group <= 7; ++group) EXPECT_GE(per_group[group], 20) << "group " << group;
}

// What a person types for the foods of a day's meals, found as typed.
TEST(ShippedData, PlainNamesAreStoredNames) {
  const char* const kTyped[] = {
      // breakfast
      "eggs",
      "egg",
      "scrambled eggs",
      "bacon",
      "turkey bacon",
      "sausage",
      "toast",
      "white bread",
      "wheat bread",
      "bagel",
      "english muffin",
      "pancakes",
      "waffles",
      "syrup",
      "oatmeal",
      "cereal",
      "grits",
      "milk",
      "skim milk",
      "milk nonfat",
      "milk 2%",
      "orange juice",
      "coffee",
      "tea",
      "cream",
      "half and half",
      "sugar",
      "butter",
      "margarine",
      "jelly",
      "peanut butter",
      "cream cheese",
      "yogurt",
      "banana",
      "donut",
      "muffin",
      // lunch and dinner
      "soup",
      "chicken noodle",
      "tomato soup",
      "salad",
      "lettuce",
      "tomato",
      "onion",
      "carrot",
      "carrots",
      "cucumber",
      "ranch dressing",
      "mayo",
      "mustard",
      "ketchup",
      "pickle",
      "cheese",
      "crackers",
      "chips",
      "sandwich cookie",
      "hamburger",
      "cheeseburger",
      "hot dog",
      "pizza",
      "french fries",
      "fries",
      "taco",
      "burrito",
      "chicken",
      "chicken breast",
      "fried chicken",
      "steak",
      "ground beef",
      "roast beef",
      "pork chop",
      "ham",
      "turkey",
      "fish",
      "salmon",
      "tuna",
      "shrimp",
      "spaghetti",
      // home dishes
      "pot roast",
      "beef stew",
      "chicken pot pie",
      "lasagna",
      "mac and cheese",
      "rice",
      "brown rice",
      "baked potato",
      "mashed potatoes",
      "sweet potato",
      "corn",
      "peas",
      "green beans",
      "broccoli",
      "olive oil",
      "gravy",
      "stuffing",
      "roll",
      "beer",
      "wine",
      "diet soda",
      "water",
      // snacks and desserts
      "apple",
      "orange",
      "grapes",
      "strawberries",
      "nuts",
      "peanuts",
      "almonds",
      "popcorn",
      "pretzels",
      "cookie",
      "cookies",
      "cake",
      "pie",
      "ice cream",
      "pudding",
      "chocolate",
      "candy bar",
      "granola bar",
      "cereal bar",
      "string cheese",
      "cottage cheese",
  };
  for (const char* typed : kTyped) {
    EXPECT_TRUE(Lookup(typed).has_value()) << "typing \"" << typed << "\" finds no food";
  }
}

// A name people type that no stored name begins like finds the names that
// hold its words.
TEST(ShippedData, NamesBeginningLikeNoneOfferTheNamesHoldingTheirWords) {
  const auto offered = [](std::string_view typed) {
    std::vector<std::string> names;
    for (const std::string& name : names_holding_words(Shipped(), lookup_name(typed)))
      names.push_back(TrimRight(name));
    return names;
  };
  EXPECT_EQ(offered("2% milk"), (std::vector<std::string>{"buttermilk 2%", "milk 2%"}));
  EXPECT_EQ(offered("1% milk"), (std::vector<std::string>{"milk 1%"}));
  EXPECT_EQ(similar_names(Shipped(), lookup_name("2% milk")), std::vector<std::string>{});
}

// The picker shows at most 60 names that share a typed name's first two
// letters; a food beyond them could never be chosen there.
TEST(ShippedData, EveryTwoLetterStartHoldsFewerThan60Names) {
  std::map<std::string, int> per_start;
  for (int food = 1; food <= Shipped().food_count(); ++food)
    ++per_start[FoodOf(food).shown_name().substr(0, 2)];
  for (const auto& [start, names] : per_start) {
    EXPECT_LT(names, 60) << names << " names start with \"" << start << "\"";
  }
}

// The exchange lists count as free only foods of at most 20 kcal and 5 g
// carbohydrate a serving.
TEST(ShippedData, FreeFoodsStayWithinTheFreeLimit) {
  for (int food = 1; food <= Shipped().food_count(); ++food) {
    const WorkEntry entry = EntryOf(food);
    if (group_number(entry) != 7) continue;
    EXPECT_LE(entry.calories, 20.0f) << NameOf(food);
    EXPECT_LE(entry.carbohydrate, 5.0f) << NameOf(food);
  }
}

// Each word is written one way across the file, in full or shortened, so
// that a name read once is typed alike for every food.
TEST(ShippedData, EachWordIsWrittenOneWay) {
  const std::vector<std::vector<std::string>> kSpellings = {
      {"light", "lite", "lt"},  {"nonfat", "fatfree", "ff", "nf"},
      {"sugarfree", "sugfree"}, {"chocolate", "choc"},
      {"chicken", "chkn"},      {"cheese", "chs"},
      {"canned", "can"},        {"wheat", "wht"},
      {"ground", "grnd"},
  };
  std::set<std::string> words;
  for (int food = 1; food <= Shipped().food_count(); ++food) {
    std::istringstream name(NameOf(food));
    for (std::string word; name >> word;) words.insert(word);
  }
  for (const auto& spellings : kSpellings) {
    std::string used;
    for (const std::string& spelling : spellings) {
      if (words.count(spelling) != 0) used += " \"" + spelling + "\"";
    }
    EXPECT_LE(std::count(used.begin(), used.end(), '"'), 2) << "written as" << used;
  }
}

// One row of data/foods.csv.
struct ListRow {
  std::string ndb, name, unit, group, measure, qty, grams;
};

const std::vector<ListRow>& List() {
  static const std::vector<ListRow> rows = [] {
    std::istringstream in(ReadDataFile("foods.csv"));
    std::vector<ListRow> out;
    bool header = true;
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == '#') continue;
      if (header) {
        header = false;
        continue;
      }
      const std::vector<std::string> f = testing::csv_fields(line);
      if (f.size() < 7) {
        ADD_FAILURE() << "short row: " << line;
        continue;
      }
      out.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6]});
    }
    return out;
  }();
  return rows;
}

TEST(ShippedData, TheListIsTheFile) {
  std::map<std::string, std::string> listed;  // name -> unit and group as stored
  for (const ListRow& row : List()) listed[row.name] = (row.unit + "     ").substr(0, 5) + row.group;
  ASSERT_EQ(listed.size(), static_cast<std::size_t>(Shipped().food_count()));
  for (int food = 1; food <= Shipped().food_count(); ++food) {
    const auto it = listed.find(NameOf(food));
    ASSERT_NE(it, listed.end()) << NameOf(food) << " is not in the list";
    EXPECT_EQ(it->second, RawOf(food).substr(kNameWidth, 6)) << NameOf(food);
  }
}

// The measure of a unit text such as "1 cup", ".5 c", "1.5oz" or "12 ea".
struct UnitText {
  double amount = 0;
  std::string word;
};

std::optional<UnitText> ParseUnit(const std::string& unit) {
  static const std::regex kUnit(R"(^(\d*\.?\d+) ?([a-z]+)$)");
  std::smatch m;
  if (!std::regex_match(unit, m, kUnit)) return std::nullopt;
  return UnitText{std::stod(m[1]), m[2]};
}

double Number(const std::string& text) {
  const auto slash = text.find('/');
  if (slash == std::string::npos) return std::stod(text);
  return std::stod(text.substr(0, slash)) / std::stod(text.substr(slash + 1));
}

// The volume in cups that a USDA measure name states first ("cup, chopped",
// "serving 1/2 cup", "can 12 fl oz", "tbsp"), if it states one.
std::optional<double> MeasureCups(const std::string& measure) {
  struct Volume {
    const char* words;
    double cups;
  };
  static const Volume kVolumes[] = {
      {"fl oz|fluid ounces?", 1.0 / 8}, {"cups?", 1},  {"tbsp|tablespoons?", 1.0 / 16},
      {"tsp|teaspoons?", 1.0 / 48},     {"pints?", 2}, {"quarts?", 4}};
  std::optional<std::pair<std::ptrdiff_t, double>> first;
  for (const Volume& v : kVolumes) {
    const std::regex pattern(std::string(R"((?:(\d+(?:\.\d+)?(?:/\d+)?) )?\b(?:)") + v.words + R"()\b)");
    for (auto it = std::sregex_iterator(measure.begin(), measure.end(), pattern);
         it != std::sregex_iterator(); ++it) {
      const double cups = ((*it)[1].matched ? Number((*it)[1]) : 1.0) * v.cups;
      if (!first || it->position() < first->first) first = {{it->position(), cups}};
    }
  }
  if (!first) return std::nullopt;
  return first->second;
}

// The weight in ounces that a measure name states ("oz", "container (8 oz)").
std::optional<double> MeasureOunces(const std::string& measure) {
  static const std::regex kOunces(R"((?:(\d+(?:\.\d+)?) )?\boz\b)");
  std::smatch m;
  if (measure.find("fl oz") != std::string::npos || !std::regex_search(measure, m, kOunces))
    return std::nullopt;
  return m[1].matched ? std::stod(m[1]) : 1.0;
}

// How many pieces one of a measure holds: "portion (8-9 onion rings)" holds
// 8 to 9, "oz (19 halves)" 19, any other one piece.
std::pair<double, double> MeasurePieces(const std::string& measure) {
  static const std::regex kPieces(R"(\((\d+)(?:-(\d+))? ([a-z]+))");
  static const std::set<std::string> kNotPieces = {"oz", "fl", "g", "lb", "per"};
  std::smatch m;
  if (!std::regex_search(measure, m, kPieces) || kNotPieces.count(m[3]) != 0) return {1, 1};
  const double low = std::stod(m[1]);
  return {low, m[2].matched ? std::stod(m[2]) : low};
}

bool Near(double a, double b) { return std::fabs(a - b) <= 0.01 * std::max(std::fabs(a), std::fabs(b)); }

// Why a row's unit does not hold what its household measure says, or "".
std::string UnitProblem(const ListRow& row) {
  static const std::map<std::string, double> kCups = {
      {"cup", 1}, {"c", 1}, {"tbs", 1.0 / 16}, {"tsp", 1.0 / 48}};
  static const std::set<std::string> kCounts = {"ea", "sl", "pc", "sm", "med", "lg", "can", "pkg", "pkt"};
  const std::optional<UnitText> unit = ParseUnit(row.unit);
  if (!unit) return "the unit is not a number and a measure";
  std::string measure = row.measure;
  std::transform(measure.begin(), measure.end(), measure.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  const double qty = std::stod(row.qty);
  const bool by_weight = measure == "g";
  if (const auto cups = kCups.find(unit->word); cups != kCups.end()) {
    const std::optional<double> measured = by_weight ? std::nullopt : MeasureCups(measure);
    if (!measured) return "a volume unit needs a volume measure, not \"" + row.measure + "\"";
    if (!Near(qty * *measured, unit->amount * cups->second)) {
      return "it holds " + std::to_string(qty * *measured) + " cup";
    }
  } else if (unit->word == "oz") {
    if (by_weight) {
      if (!Near(std::stod(row.grams), unit->amount * 28.35)) return row.grams + " g is not " + row.unit;
    } else if (const auto cups = MeasureCups(measure)) {
      if (!Near(qty * *cups * 8, unit->amount))
        return "it holds " + std::to_string(qty * *cups * 8) + " fl oz";
    } else if (const auto ounces = MeasureOunces(measure)) {
      if (!Near(qty * *ounces, unit->amount)) return "it holds " + std::to_string(qty * *ounces) + " oz";
    } else {
      return "the measure \"" + row.measure + "\" names no ounces";
    }
  } else if (kCounts.count(unit->word) != 0) {
    if (by_weight) return "a count of pieces needs a measure of pieces, not grams";
    const auto [low, high] = MeasurePieces(measure);
    if (unit->amount < qty * low - 1e-6 || unit->amount > qty * high + 1e-6) {
      return "it holds " + std::to_string(qty * low) + " pieces";
    }
  }
  return "";
}

TEST(ShippedData, EachUnitHoldsWhatItsHouseholdMeasureSays) {
  for (const ListRow& row : List()) {
    if (row.ndb.empty()) continue;  // the reference foods have no source food
    EXPECT_EQ(UnitProblem(row), "") << row.name << " \"" << row.unit << "\" from " << row.qty << " x \""
                                    << row.measure << "\"";
  }
}

TEST(ShippedData, UnitCheckCatchesAUnitThatContradictsItsMeasure) {
  struct Case {
    ListRow row;
    bool fits;
  };
  const Case kCases[] = {
      {{"1", "half tbs", "1 tbs", "7", "tbsp", ".5", "7.25"}, false},
      {{"1", "one tbs", "1 tbs", "7", "tbsp", "1", "14.5"}, true},
      {{"1", "two cups", "2 ea", "1", "package 0.6 oz 1 cup", "1", "17"}, false},
      {{"1", "tsp of tbsp", "1 tsp", "3", "tbsp", ".3333", "4.73"}, true},
      {{"1", "rings", "4 ea", "1", "portion (8-9 onion rings)", "0.5", "41.5"}, true},
      {{"1", "halves", "4 ea", "3", "oz (19 halves)", "1", "28.35"}, false},
      {{"1", "grams cup", "1 cup", "1", "g", "198", "198"}, false},
      {{"1", "ounce", "1 oz", "2", "g", "28.35", "28.35"}, true},
      {{"1", "can", "12 oz", "1", "can 12 fl oz", "1", "368"}, true},
      {{"1", "jigger", "1.5oz", "3", "jigger 1.5 fl oz", "2", "84"}, false},
  };
  for (const Case& c : kCases) EXPECT_EQ(UnitProblem(c.row).empty(), c.fits) << c.row.name;
}

// The reference foods carry exactly one exchange of their kind. The help
// pages name them, so they must be in the file exactly as written here.
struct Reference {
  const char* record;
  int kind;  // index into bread, meat, fat, milk, vegetable, fruit; -1 for free
};

constexpr Reference kReferences[] = {
    {"bread          1 sl 1  80 3 15.2    ", 0},  {"meat           1 oz 2  55 7  0 3    ", 1},
    {"fat            1 tsp3  45 0  0 5    ", 2},  {"milk skim      1 cup4  80 8 12 0    ", 3},
    {"vegetable      .5 c 5  25 2  5 0    ", 4},  {"fruit          1 svg6  60 0 15 0    ", 5},
    {"free           1 svg7  10 02.5 0    ", -1},
};

std::optional<int> ReferenceFood(const Reference& ref) {
  return Lookup(TrimRight(std::string_view(ref.record).substr(0, 15)));
}

TEST(ShippedData, ReferenceFoodsAreExact) {
  for (const Reference& ref : kReferences) {
    const std::optional<int> food = ReferenceFood(ref);
    ASSERT_TRUE(food.has_value()) << "no reference food \"" << ref.record << "\"";
    EXPECT_EQ(RawOf(*food), ref.record);
  }
}

TEST(ShippedData, EachReferenceFoodIsOneExchangeOfItsKindAndNothingElse) {
  for (const Reference& ref : kReferences) {
    const std::optional<int> food = ReferenceFood(ref);
    ASSERT_TRUE(food.has_value()) << ref.record;
    const auto values = AsArray(ExchangesOf(*food));
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(values[i], i == ref.kind ? 1.0f : 0.0f) << NameOf(*food) << ", exchange kind " << i;
    }
  }
}

TEST(ShippedData, AMealOfOneOfEachReferenceFoodIsOneOfEachExchange) {
  std::vector<WorkEntry> meal;
  for (const Reference& ref : kReferences) {
    const std::optional<int> food = ReferenceFood(ref);
    ASSERT_TRUE(food.has_value()) << ref.record;
    meal.push_back(EntryOf(*food));
    meal.back().quantity_text = "1";
  }
  for (float value : AsArray(totals_of(meal).exchanges)) EXPECT_EQ(value, 1.0f);
}

// Calories against 4, 4 and 9 kcal per gram of protein, carbohydrate and
// fat. USDA's own energy factors differ from food to food and the fields
// are rounded, so the check allows 20 kcal or a quarter of the food's
// calories, whichever is more. The exempt foods are those whose energy
// the three nutrients cannot explain.
const std::map<std::string, std::string> kCalorieExempt = {
    {"beer", "alcohol"},
    {"light beer", "alcohol"},
    {"wine", "alcohol"},
    {"red wine", "alcohol"},
    {"white wine", "alcohol"},
    {"whiskey", "alcohol"},
    {"vodka", "alcohol"},
    {"gin", "alcohol"},
    {"rum", "alcohol"},
    {"tequila", "alcohol"},
    {"bran cereal", "mostly fibre, which the carbohydrate includes but yields little energy"},
    {"oat bran", "much of its carbohydrate is fibre"},
};

TEST(ShippedData, CaloriesAgreeWithProteinCarbohydrateAndFat) {
  for (int food = 1; food <= Shipped().food_count(); ++food) {
    if (kCalorieExempt.count(NameOf(food)) != 0) continue;
    const WorkEntry e = EntryOf(food);
    const float estimate = 4.0f * e.protein + 4.0f * e.carbohydrate + 9.0f * e.fat;
    const float allowed = std::max(20.0f, 0.25f * e.calories);
    EXPECT_LE(std::fabs(e.calories - estimate), allowed)
        << NameOf(food) << ": " << e.calories << " kcal, but its nutrients give " << estimate;
  }
}

TEST(ShippedData, CalorieExemptionsNameShippedFoods) {
  for (const auto& [name, reason] : kCalorieExempt) {
    EXPECT_TRUE(Lookup(name).has_value())
        << "exempt food \"" << name << "\" (" << reason << ") is not in the file";
  }
}

}  // namespace
}  // namespace forkwise
