// forkplus's paged lists: one entry a row, a highlight bar moved by the
// cursor keys, a page at a time with PgUp and PgDn, Enter to take an entry
// and Esc to take none.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace forkwise {

struct ListLayout {
  int top_row = 7;      // the first entry's row
  int rows = 15;        // entries on a page
  int column = 3;       // where every entry begins
  int width = 76;       // characters shown of an entry, blanks filling
  int status_row = 23;  // "FOODS 1 TO 15 OF 57"
  std::string_view what = "FOODS";
};

// Draws the page that holds entry `choice` (0-based) of `count` entries, the
// highlight on it, and the status line; `entry` gives an entry's text. Only
// the entries shown are asked for.
void draw_list_page(Console& console, int count, const std::function<std::string_view(int)>& entry,
                    const ListLayout& layout, int choice);

// Moves `choice` for a cursor key (Up and Down one entry, PgUp and PgDn one
// page, Home and End to the first and the last; the highlight stops at
// either end); false for any other key.
bool move_in_list(const Key& key, int count, const ListLayout& layout, int& choice);

// Shows the page that holds entry `choice` (0-based) and waits, moving with
// the cursor keys. Enter gives the highlighted entry, Esc nothing; `choice`
// is left on the highlighted entry either way, so the list can be shown
// again as it was. At least one entry.
std::optional<int> pick_from_list(Console& console, const std::vector<std::string>& entries,
                                  const ListLayout& layout, int& choice);

}  // namespace forkwise
