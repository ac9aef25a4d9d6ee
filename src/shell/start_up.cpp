#include "shell/start_up.h"

#include <variant>

#include "fooddb/load_food_table.h"
#include "nutrition/summary.h"
#include "nutrition/totals.h"
#include "shell/main_menu.h"
#include "shell/notice.h"
#include "ui/banner.h"
#include "ui/colors.h"
#include "ui/next.h"

namespace forkwise {

void show_title(Console& console) {
  // The console is always the 80 x 25 colour text screen, with no
  // function-key line; there is no mode to set.
  console.color(kBannerColor, kScreenBackground, kScreenBackground);
  console.cls();
  draw_banner(console);
  console.color(kTextColor);
  show_notice(console);
  console.locate(22, 4);
  console.color(kBannerColor + kBlink);
  console.print_line("press space bar to continue");
}

void empty_evaluation_state(Session& session) {
  session.picker_choice.clear();
  session.work_file = WorkFile{};
  session.not_found = NotFoundList{};
  reset_totals(session.totals);
}

namespace {

// What one pass of the loop does with `next`: the state it asks for, then
// the screen that comes after it.
Next step(Console& console, Session& session, FoodFile& file, const Next& next) {
  if (std::holds_alternative<Summary>(next)) return show_summary(console, session);
  if (std::holds_alternative<ReloadDatabase>(next)) {
    session = Session{};
    session.food_table = load_food_table(console, file);
  }
  if (!std::holds_alternative<MainMenu>(next)) empty_evaluation_state(session);
  return main_menu(console, session, file);
}

}  // namespace

Ending run_main_program(Console& console, FoodFile& file) {
  Session session;
  show_title(console);
  console.wait_key();  // any key, not only the space bar
  session.food_table = load_food_table(console, file);
  // Every screen returns where to go next; going round here keeps the stack
  // flat however long the program runs.
  Next next = ReturnToMainMenu{};
  for (;;) {
    if (const auto ending = ending_of(next)) return console.end_program(*ending);
    next = step(console, session, file, next);
  }
}

}  // namespace forkwise
