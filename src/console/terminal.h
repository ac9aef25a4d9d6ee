// The display and keyboard a Console talks to: ncurses for people, a script for tests.
#pragma once

#include <chrono>
#include <optional>

#include "console/keys.h"
#include "console/screen.h"

namespace forkwise {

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
};

}  // namespace forkwise
