// The display and keyboard a Console talks to: ncurses for people, a script for tests.
#pragma once

#include <chrono>
#include <optional>

#include "platform/keys.h"
#include "platform/screen.h"

namespace forkwise {

// Thrown out of a terminal's calls when a signal (or the loss of the
// terminal) ends the program: the terminal has been given back already.
// Caught where the program runs, which then ends the program by the signal,
// so that on the way everything the program started is ended too.
class SignalEnding {
 public:
  explicit SignalEnding(int sig) : signal_(sig) {}
  int signal() const { return signal_; }

 private:
  int signal_;
};

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Brings the display up to date with the screen model. Called when the
  // program is about to wait, and at a bounded rate during long output.
  virtual void present(const Screen& screen, bool show_cursor) = 0;
  // Waits for one key: without a timeout until one comes, else at most that
  // long (zero is a poll). Blocks in the system; never spins.
  virtual std::optional<Key> read_key(std::optional<std::chrono::milliseconds> timeout) = 0;
  // Sounds the bell once.
  virtual void beep() = 0;

  // Gives the terminal back as it was; afterwards the display is not
  // touched again and read_key returns no key. Safe to call more than once.
  virtual void restore() = 0;
  // For a hand-off: sets the terminal's modes back for the next program but
  // leaves this program's screen on the display, where the next program
  // draws over it. restore() still gives everything back when the hand-off
  // fails.
  virtual void prepare_hand_off() = 0;

  // Turns readable when a signal has come for the program (-1: never); a
  // wait elsewhere (the printer's) watches it and then calls take_signals.
  virtual int signal_fd() const { return -1; }
  // Acts on the signals that came; an ending one throws SignalEnding.
  virtual void take_signals() {}
};

}  // namespace forkwise
