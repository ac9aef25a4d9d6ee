// What the append tests share: a scripted console that keeps every screen it
// showed, and the runner of the dialogue.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fooddb/food_file.h"
#include "fooddb/food_record.h"
#include "fooddb/food_table.h"
#include "platform/console.h"
#include "screens/append_food.h"
#include "support/dialogue.h"
#include "support/food_base.h"
#include "support/scripted.h"

namespace forkwise::testing {

// A scripted console that keeps every screen it showed, that is the screen
// at every wait and pause: messages that a pause shows and then clears can
// still be seen.
struct AppendConsole {
  AppendConsole() {
    terminal.watch = [this](const Screen& screen) { shown.push_back(screen); };
  }
  AppendConsole(const AppendConsole&) = delete;
  AppendConsole& operator=(const AppendConsole&) = delete;

  ScriptedConsole s;
  ScriptedTerminal& terminal = s.terminal;
  VirtualClock& clock = s.clock;
  Console& console = s.console;
  std::vector<Screen> shown;

  // Each answer typed and ended with Enter.
  AppendConsole& answers(const std::vector<std::string_view>& lines) {
    for (const auto line : lines) {
      terminal.add_text(line);
      terminal.add_keys({Key(1, kEnter)});
    }
    return *this;
  }
  AppendConsole& keys(std::initializer_list<Key> keys) {
    terminal.add_keys(std::vector<Key>(keys));
    return *this;
  }
  double seconds() { return std::chrono::duration<double>(clock.monotonic_now().time_since_epoch()).count(); }
  // The message part of row 25 (left of the hint), trailing blanks cut.
  static std::string message_line(const Screen& screen) {
    std::string text = screen_row(screen, 25).substr(0, 59);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  // The first screen shown with this message, or null.
  const Screen* showing_message(const std::string& text) const {
    for (const auto& screen : shown) {
      if (message_line(screen) == text) return &screen;
    }
    return nullptr;
  }
  // The first screen shown with this text (UTF-8, trailing blanks cut) on the row, or null.
  const Screen* showing(int row, const std::string& text) const {
    for (const auto& screen : shown) {
      if (screen_row(screen, row) == text) return &screen;
    }
    return nullptr;
  }
  bool showed(int row, const std::string& text) const { return showing(row, text) != nullptr; }
};

// Runs the append; empty when it was left waiting for a key.
inline std::optional<AppendEnd> run_append(AppendConsole& a, FoodFile& file) {
  return until_waiting([&] { return append_food(a.console, file); });
}

}  // namespace forkwise::testing
