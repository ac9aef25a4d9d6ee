/*
 * Sends the chosen foods to the printer line by line, in the order of `foods`, and closes with
 * finish_report.
 */
#include "list/list_report.h"

#include <string>

#include "screens/list_rows.h"
#include "screens/list_view.h"
#include "screens/reports.h"
#include "text/cp437.h"

namespace forkwise {

void print_food_list(Console& console, const FoodTable& table, const std::vector<int>& foods, int group) {
  console.printer_line("FORKBASE  " + group_title(group) + "  " + std::to_string(foods.size()) + " FOODS");
  console.printer_line();
  console.printer_line(kListHeader);
  // Each number is a position in table.foods, counted from 0, and must lie within it.
  for (const int food : foods)
    console.printer_line(printable(list_row(listed_food(table.foods[static_cast<std::size_t>(food)]))));
  finish_report(console);
}

}  // namespace forkwise
