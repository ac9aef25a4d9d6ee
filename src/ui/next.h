// Where a program goes when a screen is done. Screens return it; one loop
// dispatches, so going round the menu never grows the stack, and the
// program's endings come back to that loop as values too.
#pragma once

#include <optional>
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

// The program's ending, when `next` is one.
inline std::optional<Ending> ending_of(const Next& next) {
  if (const auto* exit = std::get_if<Exit>(&next)) return *exit;
  if (const auto* run = std::get_if<RunProgram>(&next)) return *run;
  return std::nullopt;
}

}  // namespace forkwise
