// The reports of the summary menu: on paper, on screen, or both.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "nutrition/session.h"

namespace forkwise {

// Each report runs to its end and returns to the summary loop, which redraws
// the totals screen (print_screen excepted: the menu is offered again at once).
void print_summary_totals(Console& console, Session& session);  // item 1
void show_food_list(Console& console, Session& session);        // item 2
void print_recipe_full(Console& console, Session& session);     // item 3
void print_recipe_card(Console& console, Session& session);     // item 4
void show_not_found(Console& console, Session& session);        // item 5
void print_screen(Console& console, Session& session);          // item 6

struct UnitParts {
  std::string number;  // a blank, then the digits, "." and "/" up to the first blank
  std::string word;    // a blank, then every other non-blank character
};
UnitParts split_unit(std::string_view unit);

// How many of the unit's measure one unit is, from the number that begins the
// unit text, a fraction counted by its value: "1/2 c" is 0.5, "1 1/2" is 1.5,
// ".5 oz" is 0.5, "1 cup" is 1.
double unit_amount(std::string_view unit);

}  // namespace forkwise
