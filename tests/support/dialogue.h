// Running a dialogue in a test until it ends or waits, and reading what it shows.
#pragma once

#include <optional>
#include <string>

#include "support/scripted.h"

namespace forkwise::testing {

// Runs `dialogue` and gives its result, or nothing when it was left waiting
// for a key after the script ran out.
template <typename Dialogue>
auto until_waiting(Dialogue&& dialogue) -> std::optional<decltype(dialogue())> {
  try {
    return dialogue();
  } catch (const ScriptExhausted&) {
    return std::nullopt;
  }
}

// The code page 437 bytes of `length` cells of one row from `column`.
inline std::string text_at(const Screen& screen, int row, int column, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c) text += static_cast<char>(screen.screen_char(row, c));
  return text;
}

}  // namespace forkwise::testing
