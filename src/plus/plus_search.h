// forkplus's first screen: the words to look for, and under them the USDA
// foods whose descriptions hold them all, searched again at every letter
// typed, the likeliest first.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "plus/plus_foods.h"

namespace forkwise {

struct FoodSearch {
  std::string words;       // as typed
  std::vector<int> found;  // indexes into the foods
  int choice = 0;          // the highlighted position in found
};

// Shows the search as it stands and takes keys: a letter (or any character)
// adds to the words and Backspace takes the last one off, and the list
// follows; Esc clears the words; the cursor keys move the highlight; Enter
// takes the highlighted food. Gives the food's index, or nothing for "done"
// (or "DONE") and Enter, or when the foods cannot be read (said by
// foods.error()). Keys typed before the screen is shown are thrown away; the
// foods are got once it is shown. `search` is left as it stood, to show it
// again; `note` (what was written last, say) stands in colour 14 until the
// first key.
std::optional<int> search_usda_screen(Console& console, PlusFoods& foods, FoodSearch& search,
                                      std::string_view note);

}  // namespace forkwise
