// The operations every screen of both programs is written against: the text
// screen, the keyboard, line input, pauses, the printer and the endings.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/launcher.h"
#include "platform/printer.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "platform/terminal.h"

namespace forkwise {

// Whether a line prompt shows "? " after its text.
enum class Ask { kQuestion, kNoQuestion };
// Whether the cursor goes to the next line after Enter.
enum class AfterEnter { kLineEnd, kStay };

// How a report given up on a printer fault ended: the fault's message and
// its reason in one line ("Device fault: sh: 1: lp: not found (exit status
// 127)").
struct PrintFailure {
  std::string line;
};

class Console {
 public:
  Console(Terminal& terminal, Clock& clock, Printer& printer, Launcher& launcher);

  // The screen model, for reading cells back and for backends.
  const Screen& screen() const { return screen_; }

  // ---- The text screen (texts are code page 437 bytes) ----
  void cls() { screen_.cls(); }
  void locate(int row, int column) { screen_.locate(row, column); }
  void locate_column(int column) { screen_.locate_column(column); }
  void color(int foreground, std::optional<int> background = std::nullopt,
             std::optional<int> border = std::nullopt) {
    screen_.color(foreground, background, border);
  }
  void print_text(std::string_view text);
  void print_line(std::string_view text = {});
  // A run of blanks, written without the fit rule (clears part of a row).
  void write_blanks(int count);
  void tab_to(int column) { screen_.tab_to(column); }
  int cursor_row() const { return screen_.cursor_row(); }
  int cursor_column() const { return screen_.cursor_column(); }
  unsigned char screen_char(int row, int column) const { return screen_.screen_char(row, column); }

  // ---- The keyboard ----
  // The next key typed, or the empty text when none is waiting. Never waits.
  Key inkey();
  // Waits (blocking, the display up to date) for the next key; the cursor
  // shows where it stands when asked to, as in line input.
  Key wait_key(bool show_cursor = false);
  // Waits for `count` keys and returns them run together, showing nothing.
  std::string wait_keys(int count);
  // Throws away every key typed ahead.
  void discard_typeahead();
  // Waits for a key pressed from now on, every key typed ahead thrown away:
  // a question whose answer leaves or discards work (y/n, write or abort)
  // is answered only by a key pressed while it is on the screen.
  Key wait_fresh_key();

  // ---- Line input ----
  // The typing takes only what fits the rest of its row up to column 79; a
  // character beyond that is refused with the bell.
  std::string input_text(std::string_view prompt, Ask ask, AfterEnter after);
  float input_number(std::string_view prompt, Ask ask, AfterEnter after);

  // ---- Sound and time ----
  void beep();
  // Seconds since midnight, as the program's own timer.
  float timer();
  // Waits the given seconds (on the monotonic clock, so midnight does not
  // matter); keys typed meanwhile stay queued.
  void pause(int seconds);

  // ---- The printer ----
  // A printer fault inside run_report gives up the report; anywhere else it
  // stops the program (fault_stop).
  void printer_text(std::string_view bytes);
  void printer_line(std::string_view bytes = {});
  // The report is complete: it reaches the printer now as one job (a print
  // command gets the end of its input and must finish successfully).
  void end_report();
  // Runs a report: its ending on the printer (end_report) when it ran
  // through, or the failure when a printer fault gave it up. Then nothing
  // more of it was sent, a command printing it was ended, a file
  // destination cut back to its length before it, and the program goes on
  // where the report was started.
  std::optional<PrintFailure> run_report(const std::function<void()>& report);

  // ---- Endings and stops ----
  // The end of the program as its loop returns it: the report ended, and
  // a program to start checked first; one that cannot be found gives the
  // "File not found" stop (the message, one key) and exit code 1 instead.
  // The screen is not changed otherwise.
  Ending end_program(const Ending& ending);
  // The stop from deep inside a dialogue (the menu's argument check): the
  // report ended, then the program unwinds to its run and ends with the
  // exit code.
  [[noreturn]] void stop_program(int exit_code);
  // The fault stop (a printer fault): the message on a new line, "Hit any
  // key to return to system", one key, then the end with exit code 1.
  [[noreturn]] void fault_stop(std::string_view message);

  // Brings the display up to date (done by every wait; long output may call
  // it, and it limits itself to a bounded rate).
  void refresh(bool show_cursor = false);
  void refresh_throttled();

 private:
  // The next key, queued or typed, waiting for it (nothing is shown first).
  Key next_key();
  void show_fault(std::string_view message);
  std::string read_line();
  void flush_printer();
  void printer_step(const std::function<void()>& step);
  void echo_line(int start_row, int start_column, const std::string& line, std::size_t old_length,
                 std::size_t cursor);

  Terminal& terminal_;
  Clock& clock_;
  Printer& printer_;
  Launcher& launcher_;
  Screen screen_;
  std::deque<Key> queue_;
  // Reports running inside run_report.
  int reports_running_ = 0;
  std::chrono::steady_clock::time_point last_refresh_{};
};

}  // namespace forkwise
