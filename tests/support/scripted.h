// The scripted backend: keys from a script, a virtual clock, recorded beeps
// and every screen shown. Drives any screen in a test and reads its 25 x 80
// cells back.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/launcher.h"
#include "platform/printer.h"
#include "platform/terminal.h"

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
  // A fixed date, so that a test's "today" never moves.
  std::chrono::year_month_day local_date() override { return date; }
  std::chrono::year_month_day date{std::chrono::year(2026), std::chrono::month(12), std::chrono::day(20)};

 private:
  double elapsed_seconds() const;
  std::chrono::steady_clock::time_point now_{};
  double midnight_offset_ = 12 * 3600.0;
};

// The keys come from a script, in the order they are typed. A key typed
// "when asked" is there for the next wait for a key and never for a timed
// read or a poll: the user types it when the program waits. A key typed
// "after" a delay arrives that long after the program took the key before
// it (or after the start), whatever the program is doing then: during a
// pause, or as type-ahead that a poll finds.
class ScriptedTerminal : public Terminal {
 public:
  explicit ScriptedTerminal(VirtualClock& clock);

  void present(const Screen& screen, bool show_cursor) override;
  // A wait without timeout takes the next key (letting the virtual time pass
  // to its arrival), or throws ScriptExhausted when the script has none. A
  // timed wait takes a key only when one typed "after" arrives within it;
  // otherwise its whole time passes and it returns no key.
  std::optional<Key> read_key(std::optional<std::chrono::milliseconds> timeout) override;
  void beep() override { ++beeps_; }
  void restore() override { ++restores_; }
  void prepare_hand_off() override { ++hand_off_preparations_; }

  // Keys typed when asked; text is typed one character a key.
  void add_keys(const std::vector<Key>& keys);
  void add_text(std::string_view text);
  // Keys typed `delay` after the program took the key before them.
  void add_keys_after(std::chrono::milliseconds delay, const std::vector<Key>& keys);
  void add_text_after(std::chrono::milliseconds delay, std::string_view text);

  std::size_t keys_left() const { return keys_.size(); }
  int beeps() const { return beeps_; }
  int presents() const { return presents_; }
  int restores() const { return restores_; }
  int hand_off_preparations() const { return hand_off_preparations_; }
  // The screen last brought to the display.
  const Screen& shown() const { return shown_; }
  // Called with every screen brought to the display: a test keeps what it
  // needs of screens that a pause shows and then clears.
  std::function<void(const Screen&)> watch;

 private:
  struct ScriptedKey {
    Key key;
    std::optional<std::chrono::milliseconds> delay;  // none: typed when asked
  };
  Key take();

  VirtualClock& clock_;
  std::deque<ScriptedKey> keys_;
  std::chrono::steady_clock::time_point last_taken_;
  Screen shown_;
  int beeps_ = 0;
  int presents_ = 0;
  int restores_ = 0;
  int hand_off_preparations_ = 0;
};

// Knows which programs there are; starting one fails with start_error.
class FakeLauncher : public Launcher {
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
  // The reason the fault gives, in the destination's words.
  std::string printer_fault_reason = "scripted printer fault";
  const std::string& printed() const { return printer_output.bytes(); }
  // How many reports were finished as jobs of their own.
  int printer_jobs = 0;
  Printer printer;
  FakeLauncher launcher;
  Console console;

  // Keys for the dialogue, typed when asked: text one character a key.
  ScriptedConsole& keys(std::initializer_list<Key> keys);
  ScriptedConsole& type(std::string_view text);
  ScriptedConsole& enter() { return keys({Key(1, kEnter)}); }
  // Text typed `delay` after the key before it was taken (see ScriptedTerminal).
  ScriptedConsole& type_after(std::chrono::milliseconds delay, std::string_view text);
};

// The screen as 25 lines of UTF-8 text, each 80 glyphs, with a line end each.
std::string screen_text(const Screen& screen);
// One row as UTF-8, trailing blanks removed.
std::string screen_row(const Screen& screen, int row);
// The colours as 25 lines of 80 letters each: foreground 0-31 as 0-9 a-v,
// then a blank, then 25 lines of background digits.
std::string screen_colors(const Screen& screen);

}  // namespace forkwise
