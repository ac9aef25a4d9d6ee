/*
 * Loads the foods on first use and answers searches over them, keeping the results for single
 * letters and digits. A kept result is made either by the first search that needs it or ahead of
 * time, one per call, while the program is idle.
 */
#include "plus/plus_foods.h"

#include <cctype>

#include "plus/usda_search.h"

namespace forkwise {

const UsdaFoods* PlusFoods::get() {
  if (foods_ == nullptr && load_ && error_.empty()) {
    loaded_ = load_(&error_);
    // Dropping the loader means a failed load is not tried again.
    load_ = nullptr;
    if (loaded_) foods_ = &*loaded_;
  }
  return foods_;
}

const std::vector<int>& PlusFoods::kept_search(std::size_t index) {
  std::optional<std::vector<int>>& kept = kept_[index];
  if (!kept) kept = search_usda_foods(*foods_, kKeptSearches.substr(index, 1));
  return *kept;
}

std::vector<int> PlusFoods::search(std::string_view words) {
  if (foods_ == nullptr) return {};
  // The search reads words between blanks, in any case.
  const std::size_t first = words.find_first_not_of(' ');
  const std::size_t last = words.find_last_not_of(' ');
  // One character between blanks: " B " has first and last both 1, and becomes "b", index 1.
  if (first != std::string_view::npos && first == last) {
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(words[first])));
    if (const std::size_t index = kKeptSearches.find(letter); index != std::string_view::npos) {
      return kept_search(index);
    }
  }
  return search_usda_foods(*foods_, words);
}

bool PlusFoods::prepare_one() {
  if (foods_ == nullptr) return false;
  while (next_to_prepare_ < kept_.size() && kept_[next_to_prepare_]) ++next_to_prepare_;
  // Entries that a search has already filled were skipped above, so each call that returns true
  // has made a new one.
  if (next_to_prepare_ == kept_.size()) return false;
  kept_search(next_to_prepare_++);
  return true;
}

}  // namespace forkwise
