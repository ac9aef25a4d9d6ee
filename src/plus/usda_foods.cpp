#include "plus/usda_foods.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <unordered_map>

namespace forkwise {

namespace {

// Far beyond any food, low enough that a value per 100 g times a weight
// never overflows: 10^6 x 10^8 thousandths.
constexpr Milli kMaxPer100g = 1'000'000;   // 1000 kcal or g
constexpr Milli kMaxGrams = 100'000'000;   // 100 kg
constexpr std::size_t kFoodFields = 8;     // F, number, group, 4 values, description
constexpr std::size_t kMeasureFields = 3;  // amount, grams, name

// The fields go into `fields`, whose room is kept from line to line.
void split(std::string_view line, char separator, std::vector<std::string_view>& fields) {
  fields.clear();
  for (;;) {
    const std::size_t at = line.find(separator);
    fields.push_back(line.substr(0, at));
    if (at == std::string_view::npos) return;
    line.remove_prefix(at + 1);
  }
}

// "12.56" as 12560: digits with at most one point and three places.
std::optional<Milli> parse_milli(std::string_view text, Milli max) {
  Milli whole = 0;
  Milli fraction = 0;
  int places = -1;  // -1 before the point
  bool digits = false;
  for (const char ch : text) {
    if (ch == '.' && places < 0) {
      places = 0;
    } else if (ch >= '0' && ch <= '9') {
      digits = true;
      if (places < 0) {
        whole = whole * 10 + (ch - '0');
        if (whole > max / 1000) return std::nullopt;
      } else {
        if (++places > 3) return std::nullopt;
        fraction = fraction * 10 + (ch - '0');
      }
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  for (int p = std::max(places, 0); p < 3; ++p) fraction *= 10;
  const Milli value = whole * 1000 + fraction;
  if (value > max) return std::nullopt;
  return value;
}

std::string lower_case(std::string_view text) {
  std::string lower(text);
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return lower;
}

class Reader {
 public:
  explicit Reader(std::string* error) : error_(error) {}

  std::optional<UsdaFoods> read(std::string_view text) {
    foods_.foods.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
    const std::size_t first_end = text.find('\n');
    if (text.substr(0, first_end) != kUsdaFoodsFormat) {
      return fail("it is not a list of USDA foods (its first line is not \"" + std::string(kUsdaFoodsFormat) +
                  "\")");
    }
    bool ended = false;
    std::size_t at = first_end;
    while (at != std::string_view::npos && at + 1 < text.size()) {
      const std::size_t start = at + 1;
      at = text.find('\n', start);
      const std::string_view line = text.substr(start, at == std::string_view::npos ? at : at - start);
      ++line_;
      if (line.empty() || line.front() == '#') continue;
      if (ended) {
        fail_line("there is more after the end line");
        return std::nullopt;
      }
      split(line, '\t', fields_);
      const std::vector<std::string_view>& fields = fields_;
      bool ok = false;
      if (fields[0] == "G") {
        ok = read_group(fields);
      } else if (fields[0] == "W") {
        ok = read_word(fields);
      } else if (fields[0] == "F") {
        ok = read_food(fields);
      } else if (fields[0] == "N") {
        ok = read_name(fields);
      } else if (fields[0] == "end") {
        ok = read_end(fields);
        ended = true;
      } else {
        fail_line("it begins with neither G, W, F, N nor end");
      }
      if (!ok) return std::nullopt;
    }
    if (!ended) return fail("it is cut short (there is no end line)");
    return std::move(foods_);
  }

 private:
  bool read_group(const std::vector<std::string_view>& fields) {
    if (fields.size() != 3 || fields[1].empty()) return fail_line("a group line needs a code and a name");
    foods_.groups.push_back({std::string(fields[1]), std::string(fields[2])});
    return true;
  }

  bool read_word(const std::vector<std::string_view>& fields) {
    UsdaWord word{lower_case(fields.size() == 3 ? fields[1] : ""), {}};
    if (fields.size() == 3) {
      std::vector<std::string_view> usda;
      split(fields[2], ' ', usda);
      for (const std::string_view part : usda) {
        if (!part.empty()) word.usda_words.push_back(lower_case(part));
      }
    }
    if (word.word.empty() || word.word.find(' ') != std::string::npos || word.usda_words.empty()) {
      return fail_line("a word line needs one word and the words it stands for");
    }
    foods_.words.push_back(std::move(word));
    return true;
  }

  // A name of a food read before: the foods are few enough to look it up
  // by number once for all the names.
  bool read_name(const std::vector<std::string_view>& fields) {
    if (!names_begun_) {
      names_begun_ = true;
      for (std::size_t i = 0; i < foods_.foods.size(); ++i) numbers_.emplace(foods_.foods[i].number, i);
    }
    const auto food = fields.size() == 3 ? numbers_.find(std::string(fields[1])) : numbers_.end();
    if (food == numbers_.end() || fields[2].empty()) {
      return fail_line("a name line needs the number of a food above and a name");
    }
    foods_.foods[food->second].names.emplace_back(fields[2]);
    return true;
  }

  bool read_food(const std::vector<std::string_view>& fields) {
    if (names_begun_) return fail_line("a food comes after the names");
    if (fields.size() < kFoodFields || (fields.size() - kFoodFields) % kMeasureFields != 0) {
      return fail_line("a food line needs 8 fields and 3 for each measure");
    }
    UsdaFood food;
    food.number = fields[1];
    food.group = fields[2];
    if (!food.group.empty() && foods_.group_name(food.group).empty()) {
      return fail_line("the food group " + food.group + " is not in the list of groups");
    }
    const std::array<Milli*, 4> values = {&food.calories, &food.protein, &food.carbohydrate, &food.fat};
    for (std::size_t i = 0; i < values.size(); ++i) {
      const auto value = parse_milli(fields[3 + i], kMaxPer100g);
      if (!value)
        return fail_line("a value per 100 g is not a number from 0 to 1000: \"" + std::string(fields[3 + i]) +
                         "\"");
      *values[i] = *value;
    }
    food.description = fields[7];
    if (food.number.empty() || food.description.empty())
      return fail_line("a food needs a number and a description");
    for (std::size_t i = kFoodFields; i < fields.size(); i += kMeasureFields) {
      const auto amount = parse_milli(fields[i], kMaxGrams);
      const auto grams = parse_milli(fields[i + 1], kMaxGrams);
      if (!amount || !grams || *amount == 0 || *grams == 0 || fields[i + 2].empty()) {
        return fail_line("a measure needs an amount and a weight above 0 and a name");
      }
      food.measures.push_back({*amount, *grams, std::string(fields[i + 2])});
    }
    food.search_text = lower_case(food.description);
    foods_.foods.push_back(std::move(food));
    return true;
  }

  bool read_end(const std::vector<std::string_view>& fields) {
    const std::string count = std::to_string(foods_.foods.size());
    if (fields.size() != 2 || fields[1] != count) {
      return fail_line("the end line does not count the " + count + " foods read");
    }
    return true;
  }

  std::nullopt_t fail(const std::string& why) {
    if (error_) *error_ = "The USDA foods cannot be read: " + why + ".";
    return std::nullopt;
  }
  bool fail_line(const std::string& why) {
    fail("line " + std::to_string(line_) + ": " + why);
    return false;
  }

  std::string* error_;
  UsdaFoods foods_;
  std::vector<std::string_view> fields_;
  std::unordered_map<std::string, std::size_t> numbers_;  // filled at the first name
  bool names_begun_ = false;
  int line_ = 1;
};

}  // namespace

std::string milli_text(Milli value) {
  std::string text = std::to_string(value / 1000);
  if (const Milli fraction = value % 1000; fraction != 0) {
    std::string digits = std::to_string(1000 + fraction).substr(1);
    while (digits.back() == '0') digits.pop_back();
    text += "." + digits;
  }
  return text;
}

std::string_view UsdaFoods::group_name(std::string_view code) const {
  for (const auto& group : groups) {
    if (group.code == code) return group.name;
  }
  return {};
}

std::optional<UsdaFoods> parse_usda_foods(std::string_view text, std::string* error) {
  return Reader(error).read(text);
}

namespace {

// How well a description that holds every word answers them. The food a
// person means is the one its description is about: "Rice, brown, ..." for
// "brown rice" before "Rice flour, brown", and both before "Babyfood, ...
// brown rice"; then more words found at the start of a word; then the
// plainer, shorter description.
struct SearchRank {
  int about = 2;  // 0: the description's head is a word; 1: it starts with one
  int word_starts = 0;
  std::size_t length = 0;

  bool operator<(const SearchRank& other) const {
    if (about != other.about) return about < other.about;
    if (word_starts != other.word_starts) return word_starts > other.word_starts;
    return length < other.length;
  }
};

bool starts_a_word(const std::string& text, std::size_t at) {
  return at == 0 || std::isalnum(static_cast<unsigned char>(text[at - 1])) == 0;
}

SearchRank search_rank(const std::string& text, const std::vector<std::string>& wanted) {
  SearchRank rank;
  rank.length = text.size();
  const std::string_view head = std::string_view(text).substr(0, text.find(','));
  for (const std::string& word : wanted) {
    if (head == word) {
      rank.about = 0;
    } else if (head.rfind(word, 0) == 0) {
      rank.about = std::min(rank.about, 1);
    }
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
      if (starts_a_word(text, at)) {
        ++rank.word_starts;
        break;
      }
    }
  }
  return rank;
}

}  // namespace

std::vector<int> search_usda_foods(const UsdaFoods& foods, std::string_view words) {
  std::vector<std::string> wanted;
  std::vector<std::string_view> typed;
  split(words, ' ', typed);
  for (const std::string_view word : typed) {
    if (!word.empty()) wanted.push_back(lower_case(word));
  }
  std::vector<std::pair<SearchRank, int>> found;
  if (wanted.empty()) return {};
  for (std::size_t i = 0; i < foods.foods.size(); ++i) {
    const std::string& text = foods.foods[i].search_text;
    if (std::all_of(wanted.begin(), wanted.end(),
                    [&](const std::string& word) { return text.find(word) != std::string::npos; })) {
      found.emplace_back(search_rank(text, wanted), static_cast<int>(i));
    }
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int> best_first;
  best_first.reserve(found.size());
  for (const auto& [rank, index] : found) best_first.push_back(index);
  return best_first;
}

}  // namespace forkwise
