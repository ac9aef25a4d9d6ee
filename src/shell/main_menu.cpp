/*
 * Shows the main menu and runs the chosen feature through a table that pairs each item's text with
 * its function. The functions share one signature, leaving unnamed the parameters they do not use,
 * and return a Next value that main_menu hands on unchanged. Recipe and meal pass their result on
 * through the session.
 */
#include "shell/main_menu.h"

#include <string>
#include <vector>

#include "screens/append_food.h"
#include "screens/food_data_screen.h"
#include "screens/food_list.h"
#include "shell/information_screens.h"
#include "ui/banner.h"
#include "ui/colors.h"
#include "ui/menu_select.h"
#include "ui/screen_frame.h"

namespace forkwise {

namespace {

Next food_data(Console& console, Session& session, FoodFile&) {
  food_data_screen(console, session.food_table);
  return ReturnToMainMenu{};
}

// The new evaluation replaces the one in the session before Summary is returned, because Summary
// itself carries no data.
Next recipe(Console& console, Session& session, FoodFile&) {
  session.evaluation = enter_food_list(console, session.food_table, EvaluationMode::kRecipe);
  return Summary{};
}

Next meal(Console& console, Session& session, FoodFile&) {
  session.evaluation = enter_food_list(console, session.food_table, EvaluationMode::kMeal);
  return Summary{};
}

// Works on the food file, not on the table in the session, so going back to the menu asks for a
// reload even if nothing was added.
Next append(Console& console, Session&, FoodFile& file) {
  switch (append_food(console, file)) {
    case AppendEnd::kBackToMenu: return ReloadDatabase{};  // a food may have been written
    case AppendEnd::kEndProgram: return Exit{0};
  }
  return ReloadDatabase{};  // not reached: every end is named above
}

// Starts nothing here: the program's name is handed to the caller.
Next help(Console&, Session&, FoodFile&) { return RunProgram{"forkinfo"}; }

Next warranty(Console& console, Session&, FoodFile&) { return show_warranty(console); }

Next quit(Console& console, Session&, FoodFile&) {
  // Leaves the screen cleared in black for the system.
  console.color(kSystemColor, kScreenBackground, kScreenBackground);
  console.cls();
  return Exit{0};
}

Next tools(Console& console, Session&, FoodFile&) { return show_tools(console); }

constexpr std::string_view kPrompt = "Select 1 thru 8 or use the cursor and enter.";

}  // namespace

// Position is meaning: choice n runs element n - 1, so the order must agree with the numbers in
// the texts. The extern declaration in the header gives this constant external linkage.
constexpr std::array<MainMenuItem, 8> kMainMenuItems = {{
    {"1. FOOD DATA", "Basic information and food exchanges", food_data},
    {"2. RECIPE   ", "Summary information on a recipe.", recipe},
    {"3. MEAL     ", "Nutritional evaluation of a meal.", meal},
    {"4. APPEND   ", "Add an item to the data base.", append},
    {"5. HELP     ", "", help},
    {"6. WARRANTY ", "", warranty},
    {"7. QUIT     ", "Exit to system", quit},
    {"8. TOOLS    ", "Additional functions", tools},
}};

// The frame takes the caller's colour, so the text colour is set only after it. Rows 8 to 22 in
// steps of 2 must match top_row and row_spacing in main_menu.
void draw_menu_descriptions(Console& console) {
  draw_screen_frame(console);
  console.color(kTextColor);
  int row = 8;
  for (const auto& item : kMainMenuItems) {
    console.locate(row, 29);
    console.print_text(item.description);
    row += 2;
  }
}

Next main_menu(Console& console, Session& session, FoodFile& file) {
  console.cls();
  console.color(kFrameColor);
  draw_banner(console);
  draw_menu_descriptions(console);
  console.locate(24, 18);
  console.color(kHighlightColor);
  console.print_text(kPrompt);
  console.color(kTextColor);
  console.locate(1, 1);

  // The empty first element puts item n at index n.
  std::vector<std::string> items{""};
  for (const auto& item : kMainMenuItems) items.emplace_back(item.text);
  const MenuLayout layout{.top_row = 8,
                          .column = 12,
                          .foreground = kItemColor,
                          .background = kScreenBackground,
                          .row_spacing = 2};
  const int choice = menu_select(console, items, layout, 1);
  console.color(kTextColor, kScreenBackground);
  // Relies on a choice from 1 to 8; choice 4, for example, takes element 3, append.
  return kMainMenuItems[static_cast<std::size_t>(choice - 1)].action(console, session, file);
}

}  // namespace forkwise
