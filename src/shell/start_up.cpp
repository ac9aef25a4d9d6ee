#include "shell/start_up.h"

#include <variant>

#include "platform/overloaded.h"
#include "screens/load_food_table.h"
#include "screens/summary.h"
#include "shell/main_menu.h"
#include "shell/next.h"
#include "shell/notice.h"
#include "ui/banner.h"
#include "ui/colors.h"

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

void empty_evaluation_state(Session& session) { session.evaluation = Evaluation{}; }

namespace {

// One pass of the loop: the program's ending, or the screen that comes next.
using Step = std::variant<Ending, Next>;

// What one pass does with `next`: the state it asks for, then the screen
// that comes after it. Every alternative is named, so a new one does not
// compile until it is handled here.
Step step(Console& console, Session& session, FoodFile& file, const Next& next) {
  return std::visit(Overloaded{
                        [&](const MainMenu&) -> Step { return main_menu(console, session, file); },
                        [&](const ReturnToMainMenu&) -> Step {
                          empty_evaluation_state(session);
                          return main_menu(console, session, file);
                        },
                        [&](const ReloadDatabase&) -> Step {
                          session = Session{load_food_table(console, file), {}};
                          return main_menu(console, session, file);
                        },
                        [&](const Summary&) -> Step {
                          show_summary(console, session.evaluation);
                          return Next{ReturnToMainMenu{}};
                        },
                        [](const Exit& exit) -> Step { return Ending{exit}; },
                        [](const RunProgram& run) -> Step { return Ending{run}; },
                    },
                    next);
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
    Step after = step(console, session, file, next);
    if (const auto* ending = std::get_if<Ending>(&after)) return console.end_program(*ending);
    next = std::get<Next>(std::move(after));
  }
}

}  // namespace forkwise
