// The scripted backend: keys from a list, a virtual clock, recorded beeps and
// hand-offs. Drives any screen in a test and reads its 25 x 80 cells back.
#pragma once

#include <chrono>
#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "console/clock.h"
#include "console/console.h"
#include "console/launcher.h"
#include "console/printer.h"
#include "console/terminal.h"

namespace forkwise {

// Thrown when a dialogue waits for a key and the script has none left; a test
// that expects the dialogue to be waiting catches it and reads the screen.
struct ScriptExhausted : std::exception {
  const char* what() const noexcept override { return "key script exhausted"; }
};

class VirtualClock : public Clock {
 public:
  std::chrono::steady_clock::time_point monotonic_now() override { return now_; }
  double seconds_since_midnight() override;
  void advance(std::chrono::milliseconds step) { now_ += step; }
  // Sets the wall clock's time of day (it advances with the monotonic one).
  void set_time_of_day(double seconds) { midnight_offset_ = seconds - elapsed_seconds(); }

 private:
  double elapsed_seconds() const;
  std::chrono::steady_clock::time_point now_{};
  double midnight_offset_ = 12 * 3600.0;
};

class ScriptedTerminal : public Terminal {
 public:
  explicit ScriptedTerminal(VirtualClock& clock) : clock_(clock) {}

  void present(const Screen& screen, bool show_cursor) override;
  // A wait without timeout takes the next scripted key (or throws
  // ScriptExhausted); a timed wait lets the virtual time pass and returns
  // no key, so pauses take no real time.
  std::optional<Key> read_key(std::optional<std::chrono::milliseconds> timeout) override;
  void beep() override { ++beeps_; }
  void restore() override { ++restores_; }
  void prepare_hand_off() override { ++hand_off_preparations_; }

  void add_keys(const std::vector<Key>& keys) { keys_.insert(keys_.end(), keys.begin(), keys.end()); }
  // Each character of the text as one key.
  void add_text(std::string_view text);
  std::size_t keys_left() const { return keys_.size(); }
  int beeps() const { return beeps_; }
  int presents() const { return presents_; }
  int restores() const { return restores_; }
  int hand_off_preparations() const { return hand_off_preparations_; }

 private:
  VirtualClock& clock_;
  std::deque<Key> keys_;
  int beeps_ = 0;
  int presents_ = 0;
  int restores_ = 0;
  int hand_off_preparations_ = 0;
};

// Knows which programs there are; starting one fails with start_error.
class RecordingLauncher : public Launcher {
 public:
  bool can_start(std::string_view program) override;
  std::string start(std::string_view program) override;
  // The programs that may be started; both by default.
  std::vector<std::string> available{"forkwise", "forkinfo"};
  std::string start_error = "not started in a test";
};

// Everything a test needs to run a dialogue: console, keys, clock, printer.
struct ScriptedConsole {
  ScriptedConsole();
  VirtualClock clock;
  ScriptedTerminal terminal{clock};
  // Every byte the printer received.
  MemoryPrinterSink printer_output;
  // When set, the printer fails this way (on opening or on the next write).
  std::optional<PrinterFaultKind> printer_fault;
  const std::string& printed() const { return printer_output.bytes(); }
  // How many reports were finished as jobs of their own.
  int printer_jobs = 0;
  Printer printer;
  RecordingLauncher launcher;
  Console console;

  // Queue keys for the dialogue: text is typed one character a key.
  ScriptedConsole& keys(std::initializer_list<Key> keys);
  ScriptedConsole& type(std::string_view text);
  ScriptedConsole& enter() { return keys({Key(1, kEnter)}); }
};

// The screen as 25 lines of UTF-8 text, each 80 glyphs, with a line end each.
std::string screen_text(const Screen& screen);
// One row as UTF-8, trailing blanks removed.
std::string screen_row(const Screen& screen, int row);
// The colours as 25 lines of 80 letters each: foreground 0-31 as 0-9 a-v,
// then a blank, then 25 lines of background digits.
std::string screen_colors(const Screen& screen);

}  // namespace forkwise
