// Where the main program goes when a screen of the menu is done. Its screens
// return it; one loop dispatches on it, so going round the menu never grows
// the stack, and the program's endings come back to that loop as values too.
#pragma once

#include <variant>

#include "platform/program.h"

namespace forkwise {

struct MainMenu {  // the menu again, evaluation state untouched
  bool operator==(const MainMenu&) const = default;
};
struct ReturnToMainMenu {  // empty the evaluation state, then the menu
  bool operator==(const ReturnToMainMenu&) const = default;
};
struct ReloadDatabase {  // discard all state, load FORKBASE again, then the menu
  bool operator==(const ReloadDatabase&) const = default;
};
struct Summary {  // the totals and the summary menu of the food list just entered
  bool operator==(const Summary&) const = default;
};

// Exit ends the program (the screen as it is), RunProgram starts another.
using Next = std::variant<MainMenu, ReturnToMainMenu, ReloadDatabase, Summary, Exit, RunProgram>;

}  // namespace forkwise
