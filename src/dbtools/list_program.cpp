/*
 * Runs the food list on the screen. One ListView holds the state, and a key either changes that
 * view and redraws it, prints its foods, or ends the loop. Keys go to the cursor movement first
 * and to the commands after it. A move inside the list redraws the page alone, while another group
 * redraws the whole screen.
 */
#include "dbtools/list_program.h"

#include <string>

#include "dbtools/list_report.h"
#include "dbtools/list_rows.h"
#include "dbtools/list_view.h"
#include "ui/colors.h"

namespace forkwise {

namespace {

constexpr std::string_view kKeys =
    "CURSOR KEYS, PgUp, PgDn, Home, End   0-7 GROUP   S SEARCH   P PRINT   Esc END";
constexpr std::string_view kSearchPrompt = "NAME BEGINS WITH";

// Asks for the start of a name and highlights the first food of the list
// whose name begins with it.
void search(Console& console, ListView& view, const FoodTable& table) {
  const std::string start = ask_on_message_line(console, kSearchPrompt);
  // A long answer may have scrolled the screen.
  draw_list_screen(console, view, table);
  if (start.empty()) return;
  // A negative result means no match, and the highlight then stays where it was.
  const int found = first_name_starting(table, view.foods, start);
  if (found < 0) {
    show_list_message(console, "NO NAME IN THIS LIST BEGINS WITH " + start, kMessageColor);
    return;
  }
  highlight(view, found);
  draw_list_page(console, view, table);
}

}  // namespace

Ending run_forklist(Console& console, const FoodTable& table) {
  ListView view{.program = "FORKLIST", .keys = kKeys};
  show_group(view, table, 0);
  draw_list_screen(console, view, table);
  for (;;) {
    const Key key = console.wait_key();
    // Clears the message left by the previous key before this one acts, so a message stays up
    // until the next key.
    show_list_message(console, "", kTextColor);
    if (move_highlight(view, key)) {
      draw_list_page(console, view, table);
    } else if (key.size() == 1 && key[0] >= '0' && key[0] <= '7') {
      show_group(view, table, key[0] - '0');
      draw_list_screen(console, view, table);
    } else if (key == "s" || key == "S") {
      search(console, view, table);
    } else if (key == "p" || key == "P") {
      print_food_list(console, table, view.foods, view.group);
      show_list_message(console,
                        "THE LIST OF " + std::to_string(view.foods.size()) + " FOODS WENT TO THE PRINTER.",
                        kNoteColor);
    } else if (key == std::string(1, kEsc)) {
      // Esc must be the whole key: a longer key that merely begins with it does not compare equal.
      return Exit{0};
    } else {
      console.beep();
    }
  }
}

}  // namespace forkwise
