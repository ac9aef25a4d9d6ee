// The picker's list: up to 60 entries in five columns of twelve, a highlight
// moved by the cursor keys, Enter to take one and Esc to take none.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"

namespace forkwise {

inline constexpr int kPickRowsPerColumn = 12;
inline constexpr int kPickMaxShown = 5 * kPickRowsPerColumn;
// The picker's own bound: entries plus top row at most this.
inline constexpr int kPickRowBound = 73;
// Where the message line goes when 15 rows below the top would be below row 24.
inline constexpr int kPickFallbackMessageRow = 12;

// Where the list stands and its colours. The columns are fixed; `column` is
// only checked.
struct PickLayout {
  float top_row = 1;
  float column = 1;
  float foreground = 7;
  float background = 0;
};

// Shows the entries (padded in place to the longest) and lets the user move
// the highlight; gives the highlighted entry taken with Enter, nothing when
// left with Esc. Argument check as menu_select, with its own bound.
std::optional<std::string> pick_suggestion(Console& console, std::vector<std::string>& pick_list,
                                           const PickLayout& layout);

}  // namespace forkwise
