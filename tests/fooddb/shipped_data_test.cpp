// Checks the food database that ships with Forkwise, data/FORKBASE, as it is
// committed: its record layout, every field of every record, the reference
// foods the help pages use, and that each food's calories agree with its
// protein, carbohydrate and fat.  tools/build_forkbase.py writes the file.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kRecordSize = 36;

// One 36-byte record, cut into its fields.
struct Record {
  std::string raw;
  std::string name;      // bytes 0-14
  std::string unit;      // bytes 15-19
  char group = ' ';      // byte 20
  std::string kcal;      // bytes 21-24
  std::string protein;   // bytes 25-26
  std::string carb;      // bytes 27-29
  std::string fat;       // bytes 30-31
  std::string reserved;  // bytes 32-35
};

std::string ReadShippedFile() {
  const std::string path = std::string(FORKWISE_DATA_DIR) + "/FORKBASE";
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "cannot open " << path;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Record Cut(const std::string& raw) {
  Record r;
  r.raw = raw;
  r.name = raw.substr(0, 15);
  r.unit = raw.substr(15, 5);
  r.group = raw[20];
  r.kcal = raw.substr(21, 4);
  r.protein = raw.substr(25, 2);
  r.carb = raw.substr(27, 3);
  r.fat = raw.substr(30, 2);
  r.reserved = raw.substr(32, 4);
  return r;
}

const std::vector<Record>& Shipped() {
  static const std::vector<Record> records = [] {
    const std::string bytes = ReadShippedFile();
    std::vector<Record> out;
    for (std::size_t at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize) {
      out.push_back(Cut(bytes.substr(at, kRecordSize)));
    }
    return out;
  }();
  return records;
}

std::string TrimRight(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string NameOf(const Record& r) { return TrimRight(r.name); }

// A number field as the program reads it: decimal text, blanks ignored,
// a blank field is 0.  Parsed to the nearest 32-bit float.
float Value(const std::string& field) {
  std::string digits;
  for (char ch : field) {
    if (ch != ' ') digits += ch;
  }
  if (digits.empty()) return 0.0f;
  return std::strtof(digits.c_str(), nullptr);
}

// Why a number field breaks the rules, or "" when it keeps them:
// right-justified, then digits with at most one '.', beginning with a digit
// or '.', and not a lone '.'.
std::string NumberFieldProblem(const std::string& field) {
  const auto first = field.find_first_not_of(' ');
  if (first == std::string::npos) return "";  // blank means 0
  const std::string text = field.substr(first);
  if (text.find(' ') != std::string::npos) return "not right-justified";
  if (std::count(text.begin(), text.end(), '.') > 1) return "more than one '.'";
  for (char ch : text) {
    if (!(ch == '.' || (ch >= '0' && ch <= '9'))) return "a character that is not a digit or '.'";
  }
  if (text == ".") return "a lone '.'";
  return "";
}

// Why a record breaks the field rules, or "" when it keeps them.
std::string RecordProblem(const Record& r) {
  for (unsigned char ch : r.raw) {
    if (ch < 0x20 || ch > 0x7e) return "a byte that is not printable ASCII";
  }
  const std::string name = NameOf(r);
  if (name.empty() || name[0] < 'a' || name[0] > 'z') return "name does not begin with a-z";
  for (char ch : name) {
    const bool allowed = (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
                         std::string_view(" %&'-./").find(ch) != std::string_view::npos;
    if (!allowed) return std::string("name has the character '") + ch + "'";
  }
  if (name.find("  ") != std::string::npos) return "name has two blanks in a row";
  if (r.unit[0] == '0' || !((r.unit[0] >= '1' && r.unit[0] <= '9') || r.unit[0] == '.')) {
    return "unit does not begin with 1-9 or '.'";
  }
  if (r.group < '1' || r.group > '7') return "group is not 1-7";
  const std::array<std::pair<const char*, const std::string*>, 4> numbers = {
      {{"calories", &r.kcal}, {"protein", &r.protein}, {"carbohydrate", &r.carb}, {"fat", &r.fat}}};
  for (const auto& [what, field] : numbers) {
    const std::string problem = NumberFieldProblem(*field);
    if (!problem.empty()) return std::string(what) + " field has " + problem;
  }
  if (r.reserved != "    ") return "reserved bytes are not blank";
  return "";
}

const Record* Find(const std::string& name) {
  for (const Record& r : Shipped()) {
    if (NameOf(r) == name) return &r;
  }
  return nullptr;
}

TEST(ShippedData, FileIsWholeRecords) {
  const std::string bytes = ReadShippedFile();
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.size() % kRecordSize, 0u) << bytes.size() << " bytes";
}

TEST(ShippedData, RecordCountLeavesRoomForTheUsersFoods) {
  const std::size_t count = Shipped().size();
  EXPECT_GE(count, 700u);
  EXPECT_LE(count, 1000u);
  // The file holds at most 1199 foods; the user needs 100 of them.
  EXPECT_LE(count + 100, 1199u);
}

TEST(ShippedData, EveryRecordKeepsTheFieldRules) {
  for (const Record& r : Shipped()) {
    const std::string problem = RecordProblem(r);
    EXPECT_EQ(problem, "") << "record \"" << r.raw << "\"";
  }
}

TEST(ShippedData, NamesAreUnique) {
  std::map<std::string, int> seen;
  for (const Record& r : Shipped()) ++seen[NameOf(r)];
  for (const auto& [name, times] : seen) {
    EXPECT_EQ(times, 1) << "\"" << name << "\" is in the file " << times << " times";
  }
}

TEST(ShippedData, EveryFoodGroupHasFoods) {
  std::map<char, int> per_group;
  for (const Record& r : Shipped()) ++per_group[r.group];
  for (char group = '1'; group <= '7'; ++group) {
    EXPECT_GE(per_group[group], 20) << "group " << group;
  }
}

TEST(ShippedData, CommonFoodsHaveTheirPlainName) {
  const char* const plain[] = {"apple",  "banana",  "orange",  "egg",     "rice",   "bread",
                               "milk",   "cheese",  "chicken", "beef",    "fish",   "potato",
                               "butter", "oil",     "coffee",  "tea",     "water",  "sugar",
                               "pasta",  "carrots", "tomato",  "lettuce", "yogurt", "cookie"};
  for (const char* name : plain) {
    EXPECT_NE(Find(name), nullptr) << "no food named \"" << name << "\"";
  }
}

// The reference foods carry exactly one exchange of their kind.  The help
// pages name them, so they must be in the file exactly as written here.
struct Reference {
  const char* name;
  const char* unit;
  char group;
  const char* kcal;
  const char* protein;
  const char* carb;
  const char* fat;
};

constexpr Reference kReferences[] = {
    {"bread", "1 sl", '1', "80", "3", "15", ".2"},   {"meat", "1 oz", '2', "55", "7", "0", "3"},
    {"fat", "1 tsp", '3', "45", "0", "0", "5"},      {"milk skim", "1 cup", '4', "80", "8", "12", "0"},
    {"vegetable", ".5 c", '5', "25", "2", "5", "0"}, {"fruit", "1 svg", '6', "60", "0", "15", "0"},
    {"free", "1 svg", '7', "10", "0", "2.5", "0"},
};

std::string RightJustified(const std::string& text, std::size_t width) {
  return std::string(width - text.size(), ' ') + text;
}

std::string LeftJustified(const std::string& text, std::size_t width) {
  return text + std::string(width - text.size(), ' ');
}

TEST(ShippedData, ReferenceFoodsAreExact) {
  for (const Reference& ref : kReferences) {
    const std::string expected = LeftJustified(ref.name, 15) + LeftJustified(ref.unit, 5) + ref.group +
                                 RightJustified(ref.kcal, 4) + RightJustified(ref.protein, 2) +
                                 RightJustified(ref.carb, 3) + RightJustified(ref.fat, 2) + "    ";
    const Record* found = Find(ref.name);
    ASSERT_NE(found, nullptr) << "no reference food \"" << ref.name << "\"";
    EXPECT_EQ(found->raw, expected);
  }
}

// Exchanges of one unit of a food, by the program's 32-bit arithmetic.
struct Exchanges {
  float bread = 0, meat = 0, fat = 0, milk = 0, veg = 0, fruit = 0;
};

Exchanges ExchangesOf(const Record& r) {
  const float cal = Value(r.kcal), pro = Value(r.protein), carb = Value(r.carb), fat = Value(r.fat);
  Exchanges e;
  switch (r.group) {
    case '1': {
      const float x = carb / 15.0f;
      e.bread += x;
      e.meat += (pro - 3.0f * x) / 7.0f;
      e.fat += (fat - 0.2f * x) / 5.0f;
      break;
    }
    case '2': {
      const float x = pro / 7.0f;
      e.bread += carb / 15.0f;
      e.meat += x;
      e.fat += (fat - 3.0f * x) / 5.0f;
      break;
    }
    case '3':
      e.bread += carb / 15.0f;
      e.meat += pro / 7.0f;
      e.fat += fat / 5.0f;
      break;
    case '4': {
      // Only the case the reference milk needs: all three measures agree.
      const float c = carb / 12.0f, p = pro / 8.0f, k = cal / 80.0f;
      EXPECT_TRUE(c == p && p == k) << NameOf(r) << " is not one even milk exchange";
      e.milk += c;
      break;
    }
    case '5': {
      const float x = cal / 25.0f;
      e.bread += (carb - 5.0f * x) / 15.0f;
      e.meat += (pro - 2.0f * x) / 7.0f;
      e.fat += fat / 5.0f;
      e.veg += x;
      break;
    }
    case '6': {
      const float x = carb / 15.0f;
      e.meat += pro / 7.0f;
      e.fat += fat / 5.0f;
      e.fruit += x;
      break;
    }
    default: break;
  }
  return e;
}

std::array<float, 6> AsArray(const Exchanges& e) { return {e.bread, e.meat, e.fat, e.milk, e.veg, e.fruit}; }

TEST(ShippedData, EachReferenceFoodIsOneExchangeOfItsKindAndNothingElse) {
  // Index of the kind each reference food stands for; -1 for free.
  const std::map<std::string, int> kind = {{"bread", 0},     {"meat", 1},  {"fat", 2},  {"milk skim", 3},
                                           {"vegetable", 4}, {"fruit", 5}, {"free", -1}};
  for (const auto& [name, index] : kind) {
    const Record* r = Find(name);
    ASSERT_NE(r, nullptr) << name;
    const auto values = AsArray(ExchangesOf(*r));
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(values[i], i == index ? 1.0f : 0.0f) << name << ", exchange kind " << i;
    }
  }
}

TEST(ShippedData, AMealOfOneOfEachReferenceFoodIsOneOfEachExchange) {
  Exchanges total;
  for (const Reference& ref : kReferences) {
    const Record* r = Find(ref.name);
    ASSERT_NE(r, nullptr) << ref.name;
    const Exchanges e = ExchangesOf(*r);
    total.bread += e.bread;
    total.meat += e.meat;
    total.fat += e.fat;
    total.milk += e.milk;
    total.veg += e.veg;
    total.fruit += e.fruit;
  }
  for (float value : AsArray(total)) {
    EXPECT_EQ(std::max(value, 0.0f), 1.0f);
  }
}

// Calories against 4, 4 and 9 kcal per gram of protein, carbohydrate and
// fat.  USDA's own energy factors differ from food to food and the fields
// are rounded, so the check allows 20 kcal or a quarter of the food's
// calories, whichever is more.  The exempt foods are those whose energy
// the three nutrients cannot explain.
const std::map<std::string, std::string> kCalorieExempt = {
    {"beer", "alcohol"},
    {"beer light", "alcohol"},
    {"wine", "alcohol"},
    {"wine red", "alcohol"},
    {"wine white", "alcohol"},
    {"whiskey", "alcohol"},
    {"vodka", "alcohol"},
    {"gin", "alcohol"},
    {"rum", "alcohol"},
    {"bran cereal", "mostly fibre, which the carbohydrate includes but yields little energy"},
};

TEST(ShippedData, CaloriesAgreeWithProteinCarbohydrateAndFat) {
  for (const Record& r : Shipped()) {
    if (kCalorieExempt.count(NameOf(r)) != 0) continue;
    const float kcal = Value(r.kcal);
    const float estimate = 4.0f * Value(r.protein) + 4.0f * Value(r.carb) + 9.0f * Value(r.fat);
    const float allowed = std::max(20.0f, 0.25f * kcal);
    EXPECT_LE(std::fabs(kcal - estimate), allowed)
        << NameOf(r) << ": " << kcal << " kcal, but its nutrients give " << estimate;
  }
}

TEST(ShippedData, CalorieExemptionsNameShippedFoods) {
  for (const auto& [name, reason] : kCalorieExempt) {
    EXPECT_NE(Find(name), nullptr) << "exempt food \"" << name << "\" (" << reason << ") is not in the file";
  }
}

}  // namespace
