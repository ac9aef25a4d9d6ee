#include "plus/usda_search.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string>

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
// `ordinal` is how many words of the description come before it.
std::size_t word_start(const UsdaFood& food, std::string_view word, int* ordinal = nullptr) {
  if ((food.word_initials & initial_bit(word.front())) == 0) return std::string::npos;
  const char* text = food.search_text.data();
  const std::size_t size = food.search_text.size();
  const std::size_t starts = food.word_starts.size();
  for (std::size_t i = 0; i < starts; ++i) {
    const std::size_t at = food.word_starts[i];
    if (text[at] != word.front() || at + word.size() > size) continue;
    std::size_t same = 1;
    while (same < word.size() && text[at + same] == word[same]) ++same;
    if (same == word.size()) {
      if (ordinal != nullptr) *ordinal = static_cast<int>(i);
      return at;
    }
  }
  return std::string::npos;
}

// A typed word and how it is found.
struct Wanted {
  std::string word;
  std::string joined;  // it and the next one typed as one word: "soy milk", "soymilk"
  std::string stem;    // without a plural's "s" or "es": in every name word it calls
  // The table's entries for it, or for it and the words typed after it
  // ("cold cuts"): what the data says instead, in the table's order.
  struct Everyday {
    const UsdaWord* entry = nullptr;
    std::size_t words = 1;  // the words typed it stands for, this one first
  };
  std::vector<Everyday> everyday;
  bool found_as_word = false;  // at the start of a word in some food holding them all
};

// How one typed word is found in one description.
struct Found {
  std::size_t at = std::string::npos;  // where it begins a word; npos when only inside one
  bool everyday = false;               // found through the everyday word's USDA wording
  bool names_it = false;               // so, where that word says what the food is
  int ordinal = 0;                     // the words of the description before it
};

// Finds each typed word at the start of a word of the food's description,
// or an everyday word's USDA wording so (the words of an everyday name of
// several all found where its wording is), or two words typed apart as one
// there ("soy milk" in "Soymilk"); with `inside`, a word not found so may
// be found inside a word. False when a word is not found.
bool find_words(const UsdaFood& food, const std::vector<Wanted>& wanted, bool inside, Found* found) {
  for (std::size_t w = 0; w < wanted.size(); ++w) {
    found[w] = Found{};
    found[w].at = word_start(food, wanted[w].word, &found[w].ordinal);
    // The everyday names of several words come first. A word read alone
    // where it and the next make one ("burger" of "burger patty") or one
    // for how the food was cooked ("baked") does not say what the food is.
    std::size_t covered = 1;
    for (const Wanted::Everyday& everyday : wanted[w].everyday) {
      if (found[w].at != std::string::npos) break;
      found[w].at = word_start(food, everyday.entry->usda, &found[w].ordinal);
      found[w].everyday = true;
      if (found[w].at == std::string::npos) continue;
      covered = everyday.words;
      found[w].names_it =
          !is_form_word(wanted[w].word) && (covered > 1 || wanted[w].everyday.front().words == 1);
    }
    if (covered > 1) {
      for (std::size_t next = 1; next < covered; ++next) found[w + next] = found[w];
      w += covered - 1;
      continue;
    }
    // The two words as one begin where the first does.
    if (w > 0 && found[w].at == std::string::npos && found[w - 1].at != std::string::npos &&
        !found[w - 1].everyday) {
      int ordinal = 0;
      if (const std::size_t at = word_start(food, wanted[w - 1].joined, &ordinal); at != std::string::npos) {
        found[w - 1] = {at, false, false, ordinal};
        found[w] = {at, false, false, ordinal};
      }
    }
    if (found[w].at == std::string::npos &&
        !(inside && food.search_text.find(wanted[w].word) != std::string::npos)) {
      return false;
    }
  }
  return true;
}

enum class Called { kByTheWordsInOrder, kByTheWords, kByTheirStarts, kNot };

// Whether `typed` is `word` with the "s" or "es" of a plural: "potatoes".
bool plural_of(std::string_view typed, std::string_view word) {
  if (!typed.starts_with(word)) return false;
  const std::string_view ending = typed.substr(word.size());
  return ending == "s" || ending == "es";
}

// Whether a name of the shipped database (lower case, at most 15
// characters) is the typed words in their order or another, a word's plural
// counting as the word, or as many words each begun by one ("brown ri"
// while "brown rice" is typed).
Called calls_it(std::string_view name, const std::vector<Wanted>& wanted) {
  constexpr std::size_t kMostWords = 8;
  std::array<std::string_view, kMostWords> name_words;
  std::size_t count = 0;
  for (std::size_t at = name.find_first_not_of(' '); at != std::string_view::npos;) {
    const std::size_t end = std::min(name.find(' ', at), name.size());
    if (count == kMostWords) return Called::kNot;
    name_words[count++] = name.substr(at, end - at);
    at = name.find_first_not_of(' ', end);
  }
  if (count != wanted.size()) return Called::kNot;
  std::array<bool, kMostWords> used{};
  bool whole = true;
  bool in_order = true;
  std::size_t last = 0;
  for (const Wanted& w : wanted) {
    std::size_t match = count;
    const auto same = [&w](std::string_view name_word) {
      return name_word == w.word || plural_of(w.word, name_word);
    };
    for (std::size_t i = 0; i < count; ++i) {
      if (used[i] || !(name_words[i].starts_with(w.word) || same(name_words[i]))) continue;
      if (match == count || same(name_words[i])) match = i;
    }
    if (match == count) return Called::kNot;
    used[match] = true;
    whole = whole && same(name_words[match]);
    in_order = in_order && (&w == &wanted.front() || match > last);
    last = match;
  }
  if (!whole) return Called::kByTheirStarts;
  return in_order ? Called::kByTheWordsInOrder : Called::kByTheWords;
}

// Whether a name of the food is one calls_it() takes. Most foods' names lack
// the first word typed: they are passed over at once.
bool named_by(const UsdaFood& food, const std::vector<Wanted>& wanted) {
  return std::any_of(food.names.begin(), food.names.end(), [&](const std::string& name) {
    return name.find(wanted.front().stem) != std::string::npos && calls_it(name, wanted) != Called::kNot;
  });
}

struct Rank {
  int named = 2;   // 0: a name in the shipped database is the words typed, 1: in another order
  int about = 2;   // 0: the description's head is a word typed; 1: it begins with one
  int begun = 1;   // 0: a name's words begin with the words typed
  int words = 0;   // the words of the description before the words typed
  int form = 1;    // 0 cooked, 1 neither, 2 raw or dry
  int inside = 0;  // words found only inside a word
  std::size_t length = 0;

  // The rank and the food's index in one number that sorts as they do, in
  // that order (the file's order last): thousands of foods are sorted at
  // a key typed. Counts beyond their field's room are taken as its most.
  std::uint64_t key(int index) const {
    std::uint64_t key = 0;
    const auto put = [&key](std::uint64_t value, int bits) {
      key = (key << bits) | std::min(value, (std::uint64_t{1} << bits) - 1);
    };
    put(static_cast<std::uint64_t>(named), 2);
    put(static_cast<std::uint64_t>(about), 2);
    put(static_cast<std::uint64_t>(begun), 1);
    put(static_cast<std::uint64_t>(words), 8);
    put(static_cast<std::uint64_t>(form), 2);
    put(static_cast<std::uint64_t>(inside), 4);
    put(length, 12);
    put(static_cast<std::uint64_t>(index), 32);
    return key;
  }
};

Rank rank_of(const UsdaFood& food, const std::vector<Wanted>& wanted, const Found* found, bool by_form) {
  const std::string& text = food.search_text;
  Rank rank;
  rank.length = text.size();
  for (const std::string& name : food.names) {
    const Called called = calls_it(name, wanted);
    if (called == Called::kByTheWordsInOrder) rank.named = 0;
    if (called == Called::kByTheWords) rank.named = std::min(rank.named, 1);
    if (called != Called::kNot) rank.begun = 0;
  }
  // The head, what comes before the first comma, is the word, its plural
  // ("rice", "eggs") or its singular; the text is not searched for the comma.
  const auto head_ends = [&](std::size_t at) { return at == text.size() || text[at] == ','; };
  const auto is_head = [&](const std::string& word) {
    if (word.empty()) return false;
    if (text.starts_with(word)) {
      const std::size_t end = word.size();
      return head_ends(end) || (text[end] == 's' && head_ends(end + 1)) ||
             (text.compare(end, 2, "es") == 0 && head_ends(end + 2));
    }
    return word.back() == 's' && text.starts_with(std::string_view(word).substr(0, word.size() - 1)) &&
           head_ends(word.size() - 1);
  };
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    const std::string& word = wanted[i].word;
    if (found[i].names_it || is_head(word) || is_head(wanted[i].joined)) {
      rank.about = 0;
    } else if (text.starts_with(word) && word.find(',') == std::string::npos) {
      rank.about = std::min(rank.about, 1);
    }
    if (found[i].at == std::string::npos) {
      ++rank.inside;
    } else {
      rank.words += found[i].ordinal;
    }
  }
  if (by_form) rank.form = static_cast<int>(food.form);
  return rank;
}

// Sorts the keys by their rank, the upper half, keeping the order of the
// foods (the lower half, which grows as they were added) among equals: four
// stable passes of a byte each, quicker than comparing thousands of keys.
void sort_keys(std::vector<std::uint64_t>& keys) {
  std::vector<std::uint64_t> other(keys.size());
  for (int shift = 32; shift < 64; shift += 8) {
    std::array<std::size_t, 257> start{};
    for (const std::uint64_t key : keys) ++start[((key >> shift) & 0xff) + 1];
    for (std::size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
    for (const std::uint64_t key : keys) other[start[(key >> shift) & 0xff]++] = key;
    keys.swap(other);
  }
}

// The words typed, each with its stem; not yet their everyday words.
std::vector<Wanted> typed_words(std::string_view words) {
  std::vector<Wanted> wanted;
  for (std::string& word : split_words(words)) {
    Wanted w;
    w.word = std::move(word);
    const std::string_view plural = w.word.ends_with("es") ? "es" : w.word.ends_with("s") ? "s" : "";
    w.stem = w.word.substr(0, w.word.size() - plural.size());
    wanted.push_back(std::move(w));
  }
  return wanted;
}

}  // namespace

std::vector<int> search_usda_foods(const UsdaFoods& foods, std::string_view words) {
  std::vector<Wanted> wanted = typed_words(words);
  for (std::size_t w = 0; w < wanted.size(); ++w) {
    for (const UsdaWord& everyday : foods.words) {
      // The everyday name's words, typed one after the other from this one.
      std::size_t words = 0;
      bool same = true;
      for (std::size_t at = 0; same && at != std::string::npos; ++words) {
        const std::size_t end = everyday.word.find(' ', at);
        same = w + words < wanted.size() && everyday.word.compare(at, end - at, wanted[w + words].word) == 0;
        at = end == std::string::npos ? end : end + 1;
      }
      if (same) wanted[w].everyday.push_back({&everyday, words});
    }
    std::stable_sort(wanted[w].everyday.begin(), wanted[w].everyday.end(),
                     [](const Wanted::Everyday& a, const Wanted::Everyday& b) { return a.words > b.words; });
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
      const UsdaFood& food = foods.foods[i];
      if (!find_words(food, wanted, inside, found.data())) {
        // A food the shipped database calls by the words typed is found
        // though its description says it otherwise ("string cheese" is
        // "Cheese, mozzarella, ..., string").
        if (inside || !named_by(food, wanted)) continue;
        std::fill(found.begin(), found.end(), Found{0, false, false, 0});
      }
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
  std::vector<std::uint64_t> ranked;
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
    ranked.push_back(
        rank_of(foods.foods[static_cast<std::size_t>(index)], wanted, of_food, by_form).key(index));
  }
  sort_keys(ranked);
  std::vector<int> best_first;
  best_first.reserve(ranked.size());
  for (const std::uint64_t key : ranked) best_first.push_back(static_cast<int>(key & 0xffff'ffffU));
  return best_first;
}

std::optional<UsdaFoods> parse_usda_foods_for_search(std::string_view text, std::string_view words,
                                                     std::string* error) {
  // A food the search finds holds each word typed, or its everyday word's
  // wording, somewhere in its description (two words found as one hold
  // both), or has a name that holds each word's stem.
  UsdaFoodsWanted wanted;
  for (Wanted& w : typed_words(words)) {
    wanted.words.push_back(std::move(w.word));
    wanted.name_parts.push_back(std::move(w.stem));
  }
  return parse_usda_foods(text, wanted, error);
}

}  // namespace forkwise
