// The main menu: eight choices, each starting one feature of the program.
#pragma once

#include <array>
#include <string_view>

#include "fooddb/food_file.h"
#include "platform/console.h"
#include "shell/next.h"
#include "shell/session.h"

namespace forkwise {

struct MainMenuItem {
  std::string_view text;         // 12 characters, "1. FOOD DATA" to "8. TOOLS    "
  std::string_view description;  // beside the item at column 29
  Next (*action)(Console&, Session&, FoodFile&);
};

extern const std::array<MainMenuItem, 8> kMainMenuItems;

// The frame of rows 6 to 25 in the current colour, then the descriptions in
// colour 6 at column 29 of rows 8, 10, ..., 22.
void draw_menu_descriptions(Console& console);

// Draws the menu with item 1 highlighted, lets the user choose and runs the
// chosen feature; returns where that feature leaves to.
Next main_menu(Console& console, Session& session, FoodFile& file);

}  // namespace forkwise
