// The list screen forklist and forkedit share: the banner, a status line, the
// header, a page of food rows with the highlighted food, a message line and
// the line of keys. The foods of one group or of all, paged with the cursor
// keys, PgUp, PgDn, Home and End.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fooddb/food_table.h"
#include "platform/console.h"

namespace forkwise {

inline constexpr int kListFirstRow = 6;
inline constexpr int kListPageRows = 18;  // rows 6 to 23
inline constexpr int kListMessageRow = 24;
inline constexpr int kListKeysRow = 25;

struct ListView {
  std::string_view program;     // "FORKLIST", "FORKEDIT": the status line's first word
  std::string_view keys;        // the line of keys at the bottom
  std::string note = {};        // what the message line shows when it says nothing else
  int group = 0;                // the group shown; 0 for all
  std::vector<int> foods = {};  // the foods shown (their places in the table), in file order
  int current = 0;              // the highlighted one, as an index into foods
  int top = 0;                  // the first one on the page, as an index into foods
};

// Shows the foods of `group` (0 for all) from the first one.
void show_group(ListView& view, const FoodTable& table, int group);

// The foods of the same group again after the table changed, the highlight
// kept on the same place in the list as far as it still goes.
void refresh_foods(ListView& view, const FoodTable& table);

// Moves the highlight to `index` (kept within the list) and pages so that
// it stands on the page.
void highlight(ListView& view, int index);

// A cursor key, PgUp, PgDn, Home or End moves the highlight; false for any
// other key.
bool move_highlight(ListView& view, const Key& key);

// The keys both tools share: a cursor key, PgUp, PgDn, Home or End moves the
// highlight, 0 to 7 show a group (0 all), S asks for the start of a name
// and highlights the first food of the list with it. The screen is brought
// up to date; false for any other key, which the caller handles.
bool take_list_key(Console& console, ListView& view, const FoodTable& table, const Key& key);

// The tools' screens start so: cleared black, the banner on rows 1 to 3, the
// colour left at the banner's.
void clear_to_banner(Console& console);

// The whole screen: cleared, banner, status, header, page, keys.
void draw_list_screen(Console& console, const ListView& view, const FoodTable& table);
// The status line and the page only, after the highlight moved.
void draw_list_page(Console& console, const ListView& view, const FoodTable& table);

// The message line: cleared, then the text (cut to the row) in the colour.
void show_list_message(Console& console, std::string_view text, int color);
// The message line back to the view's note.
void show_list_note(Console& console, const ListView& view);

// Asks on the message line, with "? ", and gives the answer; the cursor
// stays on the row, so nothing scrolls.
std::string ask_on_message_line(Console& console, std::string_view prompt);

// "ALL GROUPS" or, for example, "GROUP 2 MEAT".
std::string group_title(int group);

}  // namespace forkwise
