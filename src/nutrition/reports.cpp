/*
 * Report functions with empty bodies, beside a split_unit that returns two empty strings and a
 * unit_amount of 1 for every text.
 */
#include "nutrition/reports.h"

namespace forkwise {

void print_summary_totals(Console&, Session&) {}
void show_food_list(Console&, Session&) {}
void print_recipe_full(Console&, Session&) {}
void print_recipe_card(Console&, Session&) {}
void show_not_found(Console&, Session&) {}
void print_screen(Console&, Session&) {}

UnitParts split_unit(std::string_view) { return {}; }
double unit_amount(std::string_view) { return 1.0; }

}  // namespace forkwise
