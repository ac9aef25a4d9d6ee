// The real display and keyboard: any Linux terminal, through ncursesw.
#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "platform/terminal.h"

namespace forkwise {

// Takes over the terminal on standard input and output for the program's
// life. Ctrl-C, SIGTERM, SIGHUP and SIGQUIT give the terminal back and end
// the program by that signal; Ctrl-Z gives it back while the program is
// stopped and redraws on return. The signals are acted on at the next wait
// or display update, or by other waits that watch signal_fd (a second Ctrl-C
// ends a program stuck elsewhere at once, the terminal given back).
//
// A terminal smaller than 80 x 25 shows a request to enlarge it instead of
// the screen; the program goes on when it is large enough. Keys typed
// meanwhile are not read, so they stay queued and arrive afterwards.
//
// The screen sits in the top left corner of a larger terminal. The border
// colour has no counterpart in a terminal window and is not shown.
//
// Alt+key arrives from terminals as Esc directly followed by the key; that
// pair becomes the PC's Alt key. A lone Esc arrives after 25 ms.
class NcursesTerminal : public Terminal {
 public:
  // Throws std::runtime_error when the terminal cannot be used. `program`
  // is named in the request to enlarge a terminal too small.
  explicit NcursesTerminal(std::string program);
  ~NcursesTerminal() override;
  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;

  void present(const Screen& screen, bool show_cursor) override;
  std::optional<Key> read_key(std::optional<std::chrono::milliseconds> timeout) override;
  void beep() override;

  void restore() override;
  // Giving the screen back before a hand-off would show the shell's screen
  // in between; this one stays until the next program draws over it.
  void prepare_hand_off() override;

  int signal_fd() const override;
  void take_signals() override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace forkwise
