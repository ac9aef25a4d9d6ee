// The USDA foods as forkplus works with them: read once its first screen is
// shown (so that screen comes at once), and searched at every letter typed.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plus/usda_foods.h"

namespace forkwise {

class PlusFoods {
 public:
  // Gives the foods, or nothing and the reason in `error`.
  using Load = std::function<std::optional<UsdaFoods>(std::string* error)>;

  explicit PlusFoods(Load load) : load_(std::move(load)) {}
  // Foods at hand.
  explicit PlusFoods(const UsdaFoods& foods) : foods_(&foods) {}

  // Loads the foods the first time it is called; nothing when they cannot
  // be read, said by error().
  const UsdaFoods* get();
  const std::string& error() const { return error_; }
  // The foods when they have been got, else null.
  const UsdaFoods* loaded() const { return foods_; }

  // search_usda_foods over the foods, which must have been got. A search of
  // one letter or digit (nearly every food holds it: the longest to rank)
  // is made once and kept.
  std::vector<int> search(std::string_view words);
  // Makes one of the searches kept before it is asked for, for a screen
  // that waits for a key meanwhile; false when there is none left to make.
  bool prepare_one();

 private:
  static constexpr std::string_view kKeptSearches = "abcdefghijklmnopqrstuvwxyz0123456789";
  const std::vector<int>& kept_search(std::size_t index);

  Load load_;
  std::optional<UsdaFoods> loaded_;
  const UsdaFoods* foods_ = nullptr;
  std::string error_;
  std::array<std::optional<std::vector<int>>, kKeptSearches.size()> kept_;
  std::size_t next_to_prepare_ = 0;
};

}  // namespace forkwise
