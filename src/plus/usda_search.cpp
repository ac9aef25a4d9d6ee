#include "plus/usda_search.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <tuple>

namespace forkwise {

namespace {

std::string lower_case(std::string_view text) {
  std::string lower(text);
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return lower;
}

std::vector<std::string> split_words(std::string_view text) {
  std::vector<std::string> words;
  for (std::size_t at = text.find_first_not_of(' '); at != std::string_view::npos;) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    words.push_back(lower_case(text.substr(at, end - at)));
    at = text.find_first_not_of(' ', end);
  }
  return words;
}

// Where `word` first begins a word of the food's description, else npos.
// This runs for every food at every key typed: it looks only at the word
// starts the reader noted.
std::size_t word_start(const UsdaFood& food, std::string_view word) {
  const char* text = food.search_text.data();
  const std::size_t size = food.search_text.size();
  for (const std::uint16_t at : food.word_starts) {
    if (text[at] != word.front() || at + word.size() > size) continue;
    std::size_t same = 1;
    while (same < word.size() && text[at + same] == word[same]) ++same;
    if (same == word.size()) return at;
  }
  return std::string::npos;
}

// A typed word and how it is found.
struct Wanted {
  std::string word;
  std::string joined;                  // it and the next one typed as one word: "soy milk", "soymilk"
  const UsdaWord* everyday = nullptr;  // the table's entry for it, if any
  bool found_as_word = false;          // at the start of a word in some food holding them all
};

// How one typed word is found in one description.
struct Found {
  std::size_t at = std::string::npos;  // where it begins a word; npos when only inside one
  bool everyday = false;               // found through the everyday word's USDA wording
};

// Finds each typed word at the start of a word of the food's description,
// or the everyday word's USDA wording so, or two words typed apart as one
// there ("soy milk" in "Soymilk"); with `inside`, a word not found so may
// be found inside a word. False when a word is not found.
bool find_words(const UsdaFood& food, const std::vector<Wanted>& wanted, bool inside, Found* found) {
  for (std::size_t w = 0; w < wanted.size(); ++w) {
    found[w] = {word_start(food, wanted[w].word), false};
    if (found[w].at == std::string::npos && wanted[w].everyday != nullptr) {
      found[w] = {word_start(food, wanted[w].everyday->usda), true};
    }
    // The two words as one begin where the first does.
    if (w > 0 && found[w].at == std::string::npos && found[w - 1].at != std::string::npos &&
        !found[w - 1].everyday) {
      if (const std::size_t at = word_start(food, wanted[w - 1].joined); at != std::string::npos) {
        found[w - 1].at = at;
        found[w].at = at;
      }
    }
    if (found[w].at == std::string::npos &&
        !(inside && food.search_text.find(wanted[w].word) != std::string::npos)) {
      return false;
    }
  }
  return true;
}

enum class Called { kByTheWords, kByTheirStarts, kNot };

// Whether a name of the shipped database is the typed words in any order,
// or as many words each begun by one ("brown ri" while "brown rice" is typed).
Called calls_it(const std::string& name, const std::vector<Wanted>& wanted) {
  const std::vector<std::string> name_words = split_words(name);
  if (name_words.size() != wanted.size()) return Called::kNot;
  std::vector<bool> used(name_words.size(), false);
  bool whole = true;
  for (const Wanted& w : wanted) {
    std::size_t match = name_words.size();
    for (std::size_t i = 0; i < name_words.size(); ++i) {
      if (used[i] || !name_words[i].starts_with(w.word)) continue;
      if (match == name_words.size() || name_words[i] == w.word) match = i;
    }
    if (match == name_words.size()) return Called::kNot;
    used[match] = true;
    whole = whole && name_words[match] == w.word;
  }
  return whole ? Called::kByTheWords : Called::kByTheirStarts;
}

struct Rank {
  int named = 1;   // 0: a name in the shipped database is the words typed
  int about = 2;   // 0: the description's head is a word typed; 1: it begins with one
  int begun = 1;   // 0: a name's words begin with the words typed
  int words = 0;   // the words of the description before the words typed
  int form = 1;    // 0 cooked, 1 neither, 2 raw or dry
  int inside = 0;  // words found only inside a word
  std::size_t length = 0;

  bool operator<(const Rank& other) const {
    return std::tie(named, about, begun, words, form, inside, length) <
           std::tie(other.named, other.about, other.begun, other.words, other.form, other.inside,
                    other.length);
  }
};

Rank rank_of(const UsdaFood& food, const std::vector<Wanted>& wanted, const Found* found, bool by_form) {
  const std::string& text = food.search_text;
  Rank rank;
  rank.length = text.size();
  for (const std::string& name : food.names) {
    const Called called = calls_it(name, wanted);
    if (called == Called::kByTheWords) rank.named = 0;
    if (called != Called::kNot) rank.begun = 0;
  }
  const std::string_view head = std::string_view(text).substr(0, text.find(','));
  // The head is the word, its plural or singular.
  const auto is_head = [&](const std::string& word) {
    return !word.empty() &&
           (head == word ||
            (head.size() == word.size() + 1 && head.starts_with(word) && head.back() == 's') ||
            (head.size() == word.size() + 2 && head.starts_with(word) && head.ends_with("es")) ||
            (word.size() == head.size() + 1 && word.starts_with(head) && word.back() == 's'));
  };
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    const std::string& word = wanted[i].word;
    if (found[i].everyday || is_head(word) || is_head(wanted[i].joined)) {
      rank.about = 0;
    } else if (head.starts_with(word)) {
      rank.about = std::min(rank.about, 1);
    }
    if (found[i].at == std::string::npos) {
      ++rank.inside;
    } else {
      rank.words +=
          static_cast<int>(std::lower_bound(food.word_starts.begin(), food.word_starts.end(), found[i].at) -
                           food.word_starts.begin());
    }
  }
  if (by_form) rank.form = static_cast<int>(food.form);
  return rank;
}

}  // namespace

std::vector<int> search_usda_foods(const UsdaFoods& foods, std::string_view words) {
  std::vector<Wanted> wanted;
  for (std::string& word : split_words(words)) {
    Wanted w;
    w.word = std::move(word);
    for (const UsdaWord& everyday : foods.words) {
      if (everyday.word == w.word) w.everyday = &everyday;
    }
    wanted.push_back(std::move(w));
  }
  if (wanted.empty()) return {};
  for (std::size_t w = 0; w + 1 < wanted.size(); ++w) wanted[w].joined = wanted[w].word + wanted[w + 1].word;

  // The foods holding every word at the start of a word. Only where there
  // is none, those holding some inside a word: any word that such a food
  // holds at a word's start is not taken from inside one in another.
  const std::size_t count = wanted.size();
  std::vector<int> candidates;
  std::vector<Found> found_all;  // `count` for each candidate
  std::vector<Found> found(count);
  for (const bool inside : {false, true}) {
    for (std::size_t i = 0; i < foods.foods.size(); ++i) {
      if (!find_words(foods.foods[i], wanted, inside, found.data())) continue;
      for (std::size_t w = 0; w < count; ++w) {
        if (found[w].at != std::string::npos) wanted[w].found_as_word = true;
      }
      candidates.push_back(static_cast<int>(i));
      found_all.insert(found_all.end(), found.begin(), found.end());
    }
    if (!candidates.empty()) break;
  }

  const bool by_form =
      std::none_of(wanted.begin(), wanted.end(), [](const Wanted& w) { return is_form_word(w.word); });
  std::vector<std::pair<Rank, int>> ranked;
  ranked.reserve(candidates.size());
  for (std::size_t c = 0; c < candidates.size(); ++c) {
    const Found* of_food = found_all.data() + c * count;
    // A word found as a word somewhere is not taken from inside one.
    bool taken = true;
    for (std::size_t w = 0; w < count && taken; ++w) {
      taken = !wanted[w].found_as_word || of_food[w].at != std::string::npos;
    }
    if (!taken) continue;
    const int index = candidates[c];
    ranked.emplace_back(rank_of(foods.foods[static_cast<std::size_t>(index)], wanted, of_food, by_form),
                        index);
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int> best_first;
  best_first.reserve(ranked.size());
  for (const auto& [rank, index] : ranked) best_first.push_back(index);
  return best_first;
}

}  // namespace forkwise
