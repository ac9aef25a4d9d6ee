// The reports of the summary menu: on paper, on screen, or both.
#pragma once

#include "nutrition/evaluation.h"
#include "platform/console.h"

namespace forkwise {

// Each report runs to its end and returns to the summary loop, which redraws
// the totals screen (print_screen excepted: the menu is offered again at once).
void print_summary_totals(Console& console, const Evaluation& evaluation);  // item 1
void show_food_list(Console& console, const Evaluation& evaluation);        // item 2
void print_recipe_full(Console& console, const Evaluation& evaluation);     // item 3
void print_recipe_card(Console& console, const Evaluation& evaluation);     // item 4
void show_not_found(Console& console, const Evaluation& evaluation);        // item 5
void print_screen(Console& console, const Evaluation& evaluation);          // item 6

// The last bytes of every report (a line feed, then one line of
// unidirectional printing); the report then goes to the printer as one job.
void finish_report(Console& console);
// The same, then a form feed, for a report that fills pages of its own: what
// is printed next starts on a new page.
void finish_report_page(Console& console);
// Between two pages of such a report.
void next_report_page(Console& console);

}  // namespace forkwise
