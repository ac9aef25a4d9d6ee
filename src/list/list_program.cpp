/*
 * Runs the list as a loop over keys, with the shown foods, group and note held in one ListView.
 * Moving, choosing a group and searching are left to take_list_key; printing, leaving and the beep
 * are handled here.
 */
#include "list/list_program.h"

#include <string>
#include <utility>

#include "list/list_report.h"
#include "screens/list_rows.h"
#include "screens/list_view.h"
#include "ui/colors.h"
#include "ui/print_report.h"

namespace forkwise {

namespace {

constexpr std::string_view kKeys =
    "CURSOR KEYS, PgUp, PgDn, Home, End   0-7 GROUP   S SEARCH   P PRINT   Esc END";

}  // namespace

Ending run_forklist(Console& console, const FoodTable& table, std::string note) {
  ListView view{.program = "FORKLIST", .keys = kKeys, .note = std::move(note)};
  show_group(view, table, 0);
  draw_list_screen(console, view, table);
  for (;;) {
    const Key key = console.wait_key();
    // Puts the note back before the key is handled, so a message from the last key goes and a new
    // one stays.
    show_list_note(console, view);
    if (take_list_key(console, view, table, key)) continue;
    if (key == "p" || key == "P") {
      // Prints the foods now in the view; on false the list is redrawn without the message.
      if (!print_report(console, [&] { print_food_list(console, table, view.foods, view.group); })) {
        draw_list_screen(console, view, table);
        continue;
      }
      show_list_message(console,
                        "THE LIST OF " + std::to_string(view.foods.size()) + " FOODS WENT TO THE PRINTER.",
                        kNoteColor);
    } else if (key == std::string(1, kEsc)) {
      return Exit{0};
    } else {
      console.beep();
    }
  }
}

}  // namespace forkwise
