// forkplus's first screen: the words to look for in the USDA descriptions.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "plus/usda_foods.h"

namespace forkwise {

struct SearchResult {
  std::string words;       // as typed
  std::vector<int> found;  // indexes into the foods, at least one
};

// Asks for search words until some food's description holds them all;
// nothing when the user types "done" or "DONE". `note` (what was written
// last, say) stands on the screen in colour 14 until the first answer.
std::optional<SearchResult> search_usda_screen(Console& console, const UsdaFoods& foods,
                                               std::string_view note);

}  // namespace forkwise
