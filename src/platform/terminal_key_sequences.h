// The ncurses backend's key sequences.
#pragma once

namespace forkwise {

// What other terminals (and multiplexers running under a TERM that does not
// describe them) send for the keys the programs use; ncurses learns the ones
// the terminfo entry lacks, so Home is Home under tmux with TERM=xterm too.
// Called once curses has started.
void learn_common_key_sequences();

}  // namespace forkwise
