#include "plus/usda_foods.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <unordered_map>

#include "text/decimal.h"

namespace forkwise {

namespace {

// Far beyond any food, low enough that a value per 100 g times a weight
// never overflows: 10^6 x 10^8 thousandths.
constexpr Milli kMaxPer100g = 1'000'000;      // 1000 kcal or g
constexpr Milli kMaxMgPer100g = 100'000'000;  // 100 g in mg
constexpr Milli kMaxGrams = 100'000'000;      // 100 kg
constexpr std::size_t kFoodFields2 = 8;       // F, number, group, 4 values, description
constexpr std::size_t kFoodFields3 = 14;      // and the 6 further values before the description
constexpr std::size_t kMeasureFields = 3;     // amount, grams, name
// Keeps word starts within the 16 bits of word_starts, and the length within the 12 bits the
// search's rank has for it.
constexpr std::size_t kMaxDescription = 1000;

// The fields go into `fields`, whose room is kept from line to line.
void split(std::string_view line, char separator, std::vector<std::string_view>& fields) {
  // Empty fields are kept, and even an empty line gives one, so fields[0] can be read without a
  // test. The views point into the caller's text.
  fields.clear();
  for (;;) {
    const std::size_t at = line.find(separator);
    fields.push_back(line.substr(0, at));
    if (at == std::string_view::npos) return;
    line.remove_prefix(at + 1);
  }
}

// "12.56" as 12560: the whole text a decimal, at most `max`.
std::optional<Milli> parse_milli(std::string_view text, Milli max) {
  // Where leading_milli gives up early, `rest` is still empty and the value is nothing, so that is
  // refused too. "12.5g" leaves "g" and is refused here.
  std::string_view rest;
  const std::optional<Milli> value = leading_milli(text, max, rest);
  if (!rest.empty()) return std::nullopt;
  return value;
}

// ASCII only, as the file is, and without the locale: these run for every
// character of the 8855 descriptions at each start.
bool is_alnum(char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
}

char ascii_lower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

std::string lower_case(std::string_view text) {
  std::string lower(text);
  for (char& ch : lower) ch = ascii_lower(ch);
  return lower;
}

// Finds a lower-case text in another in any case (ASCII). It looks for the
// text's rarest letter in both cases with memchr, quick over a megabyte,
// and compares the rest only where one is.
class CaselessSearch {
 public:
  explicit CaselessSearch(std::string_view lower) : wanted_(lower) {
    // Letters from the rarest in English words to the most usual.
    constexpr std::string_view kRarestFirst = "zqjxkvbpygfwmucldrhsnioate";
    std::size_t best = kRarestFirst.size();
    for (std::size_t i = 0; i < lower.size(); ++i) {
      const std::size_t rank = kRarestFirst.find(lower[i]);
      if (rank < best) {
        best = rank;
        key_ = i;
      }
    }
  }

  // Where it next begins at or after `from`, else npos.
  std::size_t find(std::string_view text, std::size_t from) const {
    if (wanted_.empty() || wanted_.size() > text.size()) return std::string_view::npos;
    const char key = wanted_[key_];
    const char other = key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : key;
    const std::size_t last = text.size() - wanted_.size();  // the last place it may begin
    // The next place of the letter in each case, each looked for again only
    // once passed.
    std::size_t lower = text.find(key, from + key_);
    std::size_t upper = other == key ? lower : text.find(other, from + key_);
    for (;;) {
      const std::size_t hit = std::min(lower, upper);
      if (hit == std::string_view::npos || hit > last + key_) return std::string_view::npos;
      const std::size_t begin = hit - key_;
      std::size_t same = 0;
      while (same < wanted_.size() && ascii_lower(text[begin + same]) == wanted_[same]) ++same;
      if (same == wanted_.size()) return begin;
      if (lower == hit) lower = text.find(key, hit + 1);
      if (upper == hit) upper = other == key ? lower : text.find(other, hit + 1);
    }
    return std::string_view::npos;
  }

 private:
  std::string_view wanted_;
  std::size_t key_ = 0;  // the place of the letter looked for first
};

class Reader {
 public:
  Reader(std::string* error, const UsdaFoodsWanted* filter) : error_(error), filter_(filter) {}

  std::optional<UsdaFoods> read(std::string_view text) {
    text_ = text;
    if (filter_ == nullptr)
      foods_.foods.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
    const std::size_t first_end = text.find('\n');
    const std::string_view format = text.substr(0, first_end);
    food_fields_ = format == kUsdaFoodsFormat2 ? kFoodFields2 : kFoodFields3;
    if (format != kUsdaFoodsFormat && format != kUsdaFoodsFormat2) {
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
      if (filter_ != nullptr && (line.starts_with("F\t") || line.starts_with("N\t"))) {
        if (!put_aside(line)) return std::nullopt;
        continue;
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
    if (filter_ != nullptr && !read_wanted()) return std::nullopt;
    return std::move(foods_);
  }

 private:
  // Where a line begins in the text and its number; kept small, for there
  // are thousands.
  struct AsideLine {
    std::uint32_t offset = 0;
    std::uint32_t number = 0;
  };
  std::string_view aside_text(const AsideLine& line) const {
    const std::string_view rest = text_.substr(line.offset);
    return rest.substr(0, rest.find('\n'));
  }

  // A food or name line a filter may not want, kept to be read at the end,
  // once every name is known; the end line counts the foods among them.
  bool put_aside(std::string_view line) {
    if (text_.size() > std::numeric_limits<std::uint32_t>::max()) return fail_line("the file is too large");
    const AsideLine aside{static_cast<std::uint32_t>(line.data() - text_.data()),
                          static_cast<std::uint32_t>(line_)};
    if (line.front() == 'F') {
      if (!aside_names_.empty()) return fail_line("a food comes after the names");
      aside_foods_.push_back(aside);
    } else {
      aside_names_.push_back(aside);
    }
    return true;
  }

  // A food line's description, the field after its values; empty when it
  // has fewer fields.
  std::string_view description_of(std::string_view line) const {
    for (std::size_t field = 0; field + 1 < food_fields_; ++field) {
      const std::size_t tab = line.find('\t');
      if (tab == std::string_view::npos) return {};
      line.remove_prefix(tab + 1);
    }
    return line.substr(0, line.find('\t'));
  }

  // What each word wanted may be found as: itself, or the wording of an
  // everyday word, or of an everyday name of several words, that it is one
  // of.
  std::vector<std::vector<std::string_view>> word_forms() const {
    std::vector<std::vector<std::string_view>> forms;
    for (const std::string& word : filter_->words) {
      forms.push_back({word});
      for (const UsdaWord& everyday : foods_.words) {
        if (is_word_of(word, everyday.word)) forms.back().push_back(everyday.usda);
      }
    }
    return forms;
  }

  // Whether `word` is one of the words of `name`, parted by blanks.
  static bool is_word_of(std::string_view word, std::string_view name) {
    for (std::size_t at = 0; at <= name.size();) {
      const std::size_t end = std::min(name.find(' ', at), name.size());
      if (name.substr(at, end - at) == word) return true;
      at = end + 1;
    }
    return false;
  }

  // The food lines whose description holds every word wanted. The text is
  // searched for the longest word, in any case: only the lines where it is
  // found are looked at further.
  void mark_by_description(std::vector<bool>& wanted) const {
    const std::vector<std::vector<std::string_view>> forms = word_forms();
    if (forms.empty()) return;
    const auto longest = std::max_element(forms.begin(), forms.end(), [](const auto& a, const auto& b) {
      return a.front().size() < b.front().size();
    });
    std::string description;
    for (const std::string_view form : *longest) {
      if (form.empty()) continue;
      const CaselessSearch search(form);
      for (std::size_t next = 0, found = 0; (found = search.find(text_, next)) != std::string_view::npos;) {
        next = std::min(text_.find('\n', found), text_.size());  // one look at each line
        // The food line it is in, if any: the last that begins at or before it.
        const auto after =
            std::upper_bound(aside_foods_.begin(), aside_foods_.end(), found,
                             [](std::size_t where, const AsideLine& food) { return where < food.offset; });
        if (after == aside_foods_.begin()) continue;
        const std::size_t food = static_cast<std::size_t>(after - aside_foods_.begin()) - 1;
        if (wanted[food]) continue;
        description = lower_case(description_of(aside_text(aside_foods_[food])));
        wanted[food] =
            std::all_of(forms.begin(), forms.end(), [&](const std::vector<std::string_view>& word) {
              return std::any_of(word.begin(), word.end(), [&](std::string_view form_of_word) {
                return description.find(form_of_word) != std::string::npos;
              });
            });
      }
    }
  }

  // The food lines of the numbers a wanted name is given.
  void mark_by_name(std::vector<bool>& wanted) {
    if (filter_->words.empty()) return;
    std::vector<std::string_view> numbers;
    for (const AsideLine& name : aside_names_) {
      split(aside_text(name), '\t', fields_);
      if (fields_.size() != 3) continue;
      const std::string_view named = fields_[2];
      if (std::all_of(filter_->name_parts.begin(), filter_->name_parts.end(),
                      [&](const std::string& part) { return named.find(part) != std::string_view::npos; }))
        numbers.push_back(fields_[1]);
    }
    if (numbers.empty()) return;
    std::sort(numbers.begin(), numbers.end());
    for (std::size_t i = 0; i < aside_foods_.size(); ++i) {
      // The number after "F\t", looked at without a search through the line.
      const std::string_view line = text_.substr(aside_foods_[i].offset + 2);
      std::size_t end = 0;
      while (end < line.size() && line[end] != '\t') ++end;
      if (std::binary_search(numbers.begin(), numbers.end(), line.substr(0, end))) wanted[i] = true;
    }
  }

  // The foods wanted by a description or a name, then their names.
  bool read_wanted() {
    std::vector<bool> wanted(aside_foods_.size(), false);
    mark_by_description(wanted);
    mark_by_name(wanted);
    for (std::size_t i = 0; i < aside_foods_.size(); ++i) {
      if (!wanted[i]) continue;
      split(aside_text(aside_foods_[i]), '\t', fields_);
      line_ = static_cast<int>(aside_foods_[i].number);
      if (!read_food(fields_)) return false;
    }
    std::unordered_map<std::string_view, std::size_t> numbers;
    for (std::size_t i = 0; i < foods_.foods.size(); ++i) numbers.emplace(foods_.foods[i].number, i);
    for (const AsideLine& name : aside_names_) {
      split(aside_text(name), '\t', fields_);
      if (fields_.size() != 3 || fields_[2].empty()) continue;
      if (const auto food = numbers.find(fields_[1]); food != numbers.end()) {
        foods_.foods[food->second].names.emplace_back(fields_[2]);
      }
    }
    return true;
  }

  bool read_group(const std::vector<std::string_view>& fields) {
    if (fields.size() != 3 || fields[1].empty()) return fail_line("a group line needs a code and a name");
    foods_.groups.push_back({std::string(fields[1]), std::string(fields[2])});
    return true;
  }

  bool read_word(const std::vector<std::string_view>& fields) {
    constexpr std::string_view kWhy =
        "a word line needs an everyday word (or words) and the wording it stands for";
    if (fields.size() != 3) return fail_line(std::string(kWhy));
    UsdaWord word{lower_case(fields[1]), lower_case(fields[2])};
    // Words parted by one blank each.
    if (word.word.empty() || word.word.front() == ' ' || word.word.back() == ' ' ||
        word.word.find("  ") != std::string::npos || word.usda.find_first_not_of(' ') == std::string::npos) {
      return fail_line(std::string(kWhy));
    }
    foods_.words.push_back(std::move(word));
    return true;
  }

  // A name of a food read before: the foods are few enough to look it up
  // by number once for all the names.
  bool read_name(const std::vector<std::string_view>& fields) {
    if (!names_begun_) {
      names_begun_ = true;
      // Where two foods share a number, emplace keeps the first, and the names go to that one. A
      // food read later would be missing here, which is why read_food refuses it.
      for (std::size_t i = 0; i < foods_.foods.size(); ++i) numbers_.emplace(foods_.foods[i].number, i);
    }
    // A wrong number of fields gives end(), so fields[2] is read only when it is there.
    const auto food = fields.size() == 3 ? numbers_.find(std::string(fields[1])) : numbers_.end();
    if (food == numbers_.end() || fields[2].empty()) {
      return fail_line("a name line needs the number of a food above and a name");
    }
    foods_.foods[food->second].names.emplace_back(fields[2]);
    return true;
  }

  bool read_food(const std::vector<std::string_view>& fields) {
    if (names_begun_) return fail_line("a food comes after the names");
    if (fields.size() < food_fields_ || (fields.size() - food_fields_) % kMeasureFields != 0) {
      return fail_line("a food line needs " + std::to_string(food_fields_) +
                       " fields and 3 for each measure");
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
    const std::size_t extras = food_fields_ - kFoodFields2;
    for (std::size_t i = 0; i < extras; ++i) {
      const std::string_view text = fields[7 + i];
      if (text.empty()) continue;
      const bool milligrams = kExtraNutrients[i].unit == "mg";
      food.extras[i] = parse_milli(text, milligrams ? kMaxMgPer100g : kMaxPer100g);
      if (!food.extras[i]) {
        return fail_line("a value of " + std::string(kExtraNutrients[i].name) +
                         " per 100 g is not a number from 0 to " + (milligrams ? "100000" : "1000") + ": \"" +
                         std::string(text) + "\"");
      }
    }
    food.description = fields[7 + extras];
    if (food.number.empty() || food.description.empty())
      return fail_line("a food needs a number and a description");
    for (std::size_t i = food_fields_; i < fields.size(); i += kMeasureFields) {
      const auto amount = parse_milli(fields[i], kMaxGrams);
      const auto grams = parse_milli(fields[i + 1], kMaxGrams);
      if (!amount || !grams || *amount == 0 || *grams == 0 || fields[i + 2].empty()) {
        return fail_line("a measure needs an amount and a weight above 0 and a name");
      }
      food.measures.push_back({*amount, *grams, std::string(fields[i + 2])});
    }
    if (food.description.size() > kMaxDescription)
      return fail_line("a description is longer than 1000 characters");
    food.search_text = lower_case(food.description);
    const std::string& text = food.search_text;
    const auto starts_a_word = [&](std::size_t at) {
      return text[at] != ' ' && (at == 0 || !is_alnum(text[at - 1]));
    };
    std::size_t starts = 0;
    for (std::size_t at = 0; at < text.size(); ++at) starts += starts_a_word(at) ? 1 : 0;
    food.word_starts.reserve(starts);
    for (std::size_t at = 0; at < text.size(); ++at) {
      if (starts_a_word(at)) {
        food.word_starts.push_back(static_cast<std::uint16_t>(at));
        food.word_initials |= initial_bit(text[at]);
      }
    }
    food.form = form_of_description(food.search_text);
    foods_.foods.push_back(std::move(food));
    return true;
  }

  bool read_end(const std::vector<std::string_view>& fields) {
    const std::string count = std::to_string(filter_ != nullptr ? aside_foods_.size() : foods_.foods.size());
    if (fields.size() != 2 || fields[1] != count) {
      return fail_line("the end line does not count the " + count + " foods read");
    }
    return true;
  }

  // `error_` may be null; then only the empty result tells of the fault.
  std::nullopt_t fail(const std::string& why) {
    if (error_) *error_ = "The USDA foods cannot be read: " + why + ".";
    return std::nullopt;
  }
  bool fail_line(const std::string& why) {
    fail("line " + std::to_string(line_) + ": " + why);
    return false;
  }

  std::string* error_;
  const UsdaFoodsWanted* filter_;
  std::string_view text_;
  std::vector<AsideLine> aside_foods_;
  std::vector<AsideLine> aside_names_;
  UsdaFoods foods_;
  std::vector<std::string_view> fields_;
  std::unordered_map<std::string, std::size_t> numbers_;  // filled at the first name
  bool names_begun_ = false;
  std::size_t food_fields_ = kFoodFields3;
  int line_ = 1;
};

}  // namespace

namespace {

// The words of a description that say how a food was made ready.
constexpr std::array<std::string_view, 16> kCookedWords = {
    "cooked", "boiled",  "baked",    "roasted", "broiled", "braised",   "stewed",     "steamed",
    "fried",  "grilled", "simmered", "heated",  "poached", "scrambled", "microwaved", "prepared"};
// And those that say it is not: a raw cut, a dry grain, a mix before water.
constexpr std::array<std::string_view, 7> kRawWords = {"raw",        "dry",      "dried",     "uncooked",
                                                       "unprepared", "unheated", "dehydrated"};

template <std::size_t N>
bool is_one_of(std::string_view word, const std::array<std::string_view, N>& list) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

}  // namespace

// The search leaves the form out of its ranking when a typed word is one of these.
bool is_form_word(std::string_view word) {
  return is_one_of(word, kCookedWords) || is_one_of(word, kRawWords);
}

UsdaForm form_of_description(std::string_view description) {
  UsdaForm form = UsdaForm::kNeither;
  for (std::size_t at = 0; at < description.size();) {
    while (at < description.size() && !is_alnum(description[at])) ++at;
    std::size_t end = at;
    while (end < description.size() && is_alnum(description[end])) ++end;
    const std::string_view word = description.substr(at, end - at);
    if (is_one_of(word, kCookedWords)) form = UsdaForm::kCooked;
    // "cooked, dry heat" is a fish baked or broiled, not a dry one.
    if (is_one_of(word, kRawWords) && !description.substr(end).starts_with(" heat")) form = UsdaForm::kRaw;
    at = end;
  }
  return form;
}

std::optional<Milli> leading_milli(std::string_view text, Milli max, std::string_view& rest) {
  std::size_t length = 0;
  const auto decimal =
      leading_decimal(text, DecimalRule{Minus::kRefused, 3, static_cast<double>(max) / 1000}, length);
  if (!decimal) return std::nullopt;
  const Milli value = decimal->scaled(3);
  if (value > max) return std::nullopt;
  rest = text.substr(length);
  return value;
}

std::string milli_text(Milli value) {
  std::string text = std::to_string(value / 1000);
  if (const Milli fraction = value % 1000; fraction != 0) {
    // The added 1000 keeps leading zeros: 50 becomes "1050", then "050", then "05", which gives
    // "0.05". The value must not be negative, or its sign could be lost.
    std::string digits = std::to_string(1000 + fraction).substr(1);
    while (digits.back() == '0') digits.pop_back();
    text += "." + digits;
  }
  return text;
}

std::string_view UsdaFoods::group_name(std::string_view code) const {
  // The first group with the code wins. The view points into `groups` and lasts only as long as
  // that entry stays in place.
  for (const auto& group : groups) {
    if (group.code == code) return group.name;
  }
  return {};
}

std::optional<UsdaFoods> parse_usda_foods(std::string_view text, std::string* error) {
  return Reader(error, nullptr).read(text);
}

std::optional<UsdaFoods> parse_usda_foods(std::string_view text, const UsdaFoodsWanted& wanted,
                                          std::string* error) {
  return Reader(error, &wanted).read(text);
}

}  // namespace forkwise
