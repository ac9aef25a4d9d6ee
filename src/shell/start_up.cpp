#include "shell/start_up.h"

#include "fooddb/load_food_table.h"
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

Outcome run_main_program(Console& console, FoodFile& file) {
  return run_guarded(console, [&file](Console& c) -> Outcome {
    Session session;
    show_title(c);
    c.wait_key();  // any key, not only the space bar
    session.food_table = load_food_table(c, file);
    // Every screen returns where to go next; going round here keeps the
    // stack flat however long the program runs.
    Next next = Next::kReturnToMainMenu;
    for (;;) {
      switch (next) {
        case Next::kReloadDatabase:
          session = Session{};
          session.food_table = load_food_table(c, file);
          [[fallthrough]];
        case Next::kReturnToMainMenu: empty_evaluation_state(session); [[fallthrough]];
        case Next::kMainMenu: next = main_menu(c, session, file); break;
        case Next::kEndProgram: c.end_program(0);
      }
    }
  });
}

Outcome start_main_program(Console& console) {
  const auto file = make_food_file();
  return run_main_program(console, *file);
}

}  // namespace forkwise
