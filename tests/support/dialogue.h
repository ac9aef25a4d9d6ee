// Running a dialogue in a test until it ends or waits, and reading what it shows.
#pragma once

#include <optional>
#include <string>
#include <type_traits>

#include "support/scripted.h"

namespace forkwise::testing {

// Runs `dialogue` and gives its result, or nothing when it was left waiting
// for a key after the script ran out.
template <typename Dialogue>
auto until_waiting(Dialogue&& dialogue) {
  using Result = decltype(dialogue());
  if constexpr (std::is_void_v<Result>) {
    // A dialogue that returns nothing: whether it was left.
    try {
      dialogue();
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  } else {
    try {
      return std::optional<Result>(dialogue());
    } catch (const ScriptExhausted&) {
      return std::optional<Result>();
    }
  }
}

// The code page 437 bytes of `length` cells of one row from `column`.
inline std::string text_at(const Screen& screen, int row, int column, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c) text += static_cast<char>(screen.screen_char(row, c));
  return text;
}

}  // namespace forkwise::testing
