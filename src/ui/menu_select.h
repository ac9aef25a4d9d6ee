// The general menu: a column of items, a highlight bar moved by the cursor
// keys, selection by first character.
#pragma once

#include <string>
#include <vector>

#include "platform/console.h"

namespace forkwise {

// A screen position from a float menu argument: the nearest whole number,
// halves to the even neighbour.
int menu_position(float value);

// The argument check shared by the menu and the suggestion picker: false
// when the list is empty, column > 79, count + top row > row_bound, or the
// colours are not whole numbers in 0-31 and 0-15.
bool menu_arguments_ok(int count, float top_row, float column, float foreground, float background,
                       int row_bound);

// The stop for arguments that fail the check: "BAD PARAMETER(S) IN MENU
// CALL" at the cursor, one key, the end of the program.
[[noreturn]] void bad_menu_parameters(Console& console);

// Where the menu stands and its colours, as the callers give them (in
// floats: each is checked, then rounded to the screen).
struct MenuLayout {
  float top_row = 1;
  float column = 1;
  float foreground = 7;
  float background = 0;
  float row_spacing = 1;  // rows from one item to the next
};

// items[0] is the title (may be empty); items[1..n] the entries, padded in
// place to the longest. `choice` is highlighted first. Returns the chosen
// item 1..n, with the colours left at (foreground, background).
int menu_select(Console& console, std::vector<std::string>& items, const MenuLayout& layout, int choice);

}  // namespace forkwise
