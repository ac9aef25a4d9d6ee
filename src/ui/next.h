// Where the main program goes when a screen is done. Screens return it; one
// loop dispatches, so going round the menu never grows the stack.
#pragma once

namespace forkwise {

enum class Next {
  kMainMenu,          // the menu again, evaluation state untouched
  kReturnToMainMenu,  // empty the evaluation state, then the menu
  kReloadDatabase,    // discard all state, load FORKBASE again, then the menu
  kEndProgram,        // end with exit code 0, screen as it is
};

}  // namespace forkwise
