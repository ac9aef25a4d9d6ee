// What the append tests share: a FORKBASE in memory that can be made to fail,
// and a scripted console that keeps every screen it showed.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/scripted.h"
#include "fooddb/append_food.h"
#include "fooddb/food_file.h"
#include "fooddb/food_record.h"
#include "fooddb/food_table.h"
#include "support/dialogue.h"

namespace forkwise::testing {

// FORKBASE as a string. append_record keeps the real file's contract: the
// record goes in as record number next_record_number(length), over a short
// last fragment or behind a long one filled up with blanks.
class FakeFoodFile : public FoodFile {
 public:
  explicit FakeFoodFile(std::string bytes = {}) : bytes(std::move(bytes)) {}

  std::optional<FoodFileContents> read(std::uint64_t max_bytes, std::string* error) override {
    if (cannot_open) return fail(error);
    return FoodFileContents{bytes.size(), bytes.substr(0, max_bytes)};
  }
  std::optional<std::uint64_t> length(std::string* error) override {
    if (cannot_open) return fail(error);
    return bytes.size();
  }
  FoodFileResult append_record(std::string_view record) override {
    ++append_calls;
    if (cannot_open || write_fails) return {false, "FORKBASE cannot be written: No space left on device."};
    bytes.resize((next_record_number(bytes.size()) - 1) * kRecordSize, ' ');
    bytes.append(record);
    return {true, {}};
  }

  std::string bytes;
  bool cannot_open = false;
  bool write_fails = false;
  int append_calls = 0;

 private:
  std::nullopt_t fail(std::string* error) {
    if (error) *error = "FORKBASE cannot be opened: Permission denied.";
    return std::nullopt;
  }
};

// `count` distinct whole records.
inline std::string food_records(int count) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) {
    std::string name = "food" + std::to_string(i);
    name.resize(kNameWidth, ' ');
    bytes += name + "1 oz 1  80 2 15 1    ";
  }
  return bytes;
}

// A scripted terminal that keeps each screen it was asked to show, that is
// the screen at every wait and pause: messages that a pause shows and then
// clears can still be seen.
class WatchedTerminal : public ScriptedTerminal {
 public:
  using ScriptedTerminal::ScriptedTerminal;
  void present(const Screen& screen, bool show_cursor) override {
    ScriptedTerminal::present(screen, show_cursor);
    shown.push_back(screen);
  }
  std::vector<Screen> shown;
};

struct AppendConsole {
  VirtualClock clock;
  WatchedTerminal terminal{clock};
  Printer printer{[] { return std::make_unique<MemoryPrinterSink>(); }};
  RecordingLauncher launcher;
  Console console{terminal, clock, printer, launcher};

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
    for (const auto& screen : terminal.shown) {
      if (message_line(screen) == text) return &screen;
    }
    return nullptr;
  }
  // The first screen shown with this text (UTF-8, trailing blanks cut) on the row, or null.
  const Screen* showing(int row, const std::string& text) const {
    for (const auto& screen : terminal.shown) {
      if (screen_row(screen, row) == text) return &screen;
    }
    return nullptr;
  }
  bool showed(int row, const std::string& text) const { return showing(row, text) != nullptr; }
};

// Runs the append; empty when it was left waiting for a key.
inline std::optional<Next> run_append(AppendConsole& a, FoodFile& file) {
  return until_waiting([&] { return append_food(a.console, file); });
}

}  // namespace forkwise::testing
