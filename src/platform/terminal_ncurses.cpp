#include "platform/terminal_ncurses.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

#include "platform/key_map.h"
#include "platform/platform.h"
#include "platform/terminal_colours.h"
#include "platform/terminal_drawing.h"
#include "platform/terminal_key_sequences.h"
#include "platform/terminal_signals.h"
#include "platform/terminal_type.h"

namespace forkwise {
namespace {

constexpr int kCells = Screen::kRows * Screen::kColumns;
constexpr std::chrono::milliseconds kResizeAnswerWait{300};
// How long input that is ready but incomplete gets before it is tried again.
constexpr int kSequenceWait = 25;

// What leaves curses' screen and modes, from the terminal's description:
// Ctrl-X first, which cancels an escape sequence the program was writing.
std::string emergency_restore_bytes() {
  std::string bytes = "\x18";
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    const char* text = tigetstr(name);
    if (text != nullptr && text != reinterpret_cast<char*>(-1)) bytes += text;
  }
  return bytes;
}

// Until the screen has once been left and resumed, ncurses sends its output
// on at once after every cursor movement (it cannot tell its own from a
// program's direct use of them then), which breaks a screen into dozens of
// writes; over a slow link half-drawn frames show. Leaving the screen once
// before anything is shown, with standard output on /dev/null meanwhile (what
// is sent then goes nowhere; a closed descriptor instead would make each of
// those writes fail), puts it in its running state from the first update on,
// which resumes the screen (entering it, the keypad and cursor modes) and
// then sends each frame in as few writes as its buffer allows. Without
// /dev/null it is left out: the frames then come in more writes. Call it
// after the terminal's modes are set (leaving does not give them back here:
// its reset of the modes goes to /dev/null too): it turns the keypad on and
// hides the cursor.
void leave_initial_output_state() {
  const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (nowhere < 0) return;
  const int saved = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  if (saved < 0 || ::dup2(nowhere, STDOUT_FILENO) < 0) {
    if (saved >= 0) ::close(saved);
    ::close(nowhere);
    return;
  }
  ::close(nowhere);
  // Both send at once; the resume and the first wait for a key send them
  // again, with the screen.
  keypad(stdscr, TRUE);
  curs_set(0);
  endwin();
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  clearok(curscr, TRUE);
}

}  // namespace

struct NcursesTerminal::State {
  SignalRoute signals;
  SCREEN* screen = nullptr;
  std::terminate_handler previous_terminate = nullptr;
  bool restored = false;
  CellLook look;

  // What the program last asked to show, and what the terminal shows.
  std::array<Cell, kCells> wanted{};
  int cursor_row = 1;
  int cursor_column = 1;
  bool cursor_wanted = false;
  bool have_wanted = false;
  std::array<Cell, kCells> shown{};
  bool shown_valid = false;
  int cursor_shown = -1;  // curs_set state, -1 unknown

  int lines = 0;
  int columns = 0;
  bool too_small = false;
  std::string program;  // named in the request to enlarge the terminal
  std::optional<std::pair<int, wint_t>> pending_input;
  // For a restore from the signal handler.
  termios shell_modes{};
  std::string emergency_bytes;

  State();
  ~State();
  void draw();
  void draw_message();
  void full_redraw();
  void check_size();
  void take_signals();
  [[noreturn]] void end_by_signal(int sig);
  void suspend();
  std::optional<Key> next_key();
  void restore();
};

NcursesTerminal::State::State() {
  // Only the character set matters here (and asking for all of the locale
  // opens a file for each of its parts).
  std::setlocale(LC_CTYPE, "");
  look.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  check_terminal_type();

  // Ask an xterm-like terminal to grow to 80 x 25 (never to shrink); the
  // answer, if any, comes as a window change shortly after.
  struct winsize size {};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 &&
      (size.ws_row < Screen::kRows || size.ws_col < Screen::kColumns)) {
    const std::string request = "\x1b[8;" + std::to_string(std::max<int>(size.ws_row, Screen::kRows)) + ";" +
                                std::to_string(std::max<int>(size.ws_col, Screen::kColumns)) + "t";
    [[maybe_unused]] const ssize_t ignored = ::write(STDOUT_FILENO, request.data(), request.size());
    pollfd wait{signals.read_fd(), POLLIN, 0};
    ::poll(&wait, 1, static_cast<int>(kResizeAnswerWait.count()));
  }

  const bool have_shell_modes = ::tcgetattr(STDIN_FILENO, &shell_modes) == 0;
  screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) throw NoTerminal("cannot use the terminal type \"" + terminal_type() + "\"");
  if (have_shell_modes) {
    emergency_bytes = emergency_restore_bytes();
    arm_emergency_restore(shell_modes, emergency_bytes);
  }
  previous_terminate = std::set_terminate(restore_and_terminate);
  // cbreak keeps Ctrl-C and Ctrl-Z as signals, so they are handled as such.
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  leave_initial_output_state();
  learn_common_key_sequences();
  set_escdelay(25);
  // Draw each update to the end even when keys are waiting.
  typeahead(-1);
  look.colours = start_colours();
  // Outside the 80 x 25 screen of a larger terminal, and behind the request
  // to enlarge a small one: grey on black, as the screen's own blanks.
  if (look.colours.mode != ColourMode::kNone)
    wbkgdset(stdscr, ' ' | static_cast<chtype>(COLOR_PAIR(kGreyOnBlackPair)));
  look.glyphs = pick_glyphs(look.utf8);
  cursor_shown = 0;
  lines = LINES;
  columns = COLS;
  too_small = lines < Screen::kRows || columns < Screen::kColumns;
}

NcursesTerminal::State::~State() {
  restore();
  if (screen != nullptr) delscreen(screen);
  std::set_terminate(previous_terminate);
}

void NcursesTerminal::State::draw() {
  if (restored || !have_wanted) return;
  if (too_small) {
    draw_message();
    return;
  }
  if (!shown_valid) werase(stdscr);
  for (int i = 0; i < kCells; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (!shown_valid || wanted[at] != shown[at]) {
      draw_cell(i / Screen::kColumns, i % Screen::kColumns, wanted[at], look);
      shown[at] = wanted[at];
    }
  }
  shown_valid = true;
  const int visible = cursor_wanted ? 1 : 0;
  if (visible != cursor_shown) {
    curs_set(visible);
    cursor_shown = visible;
  }
  if (cursor_wanted) {
    // A pending wrap (column 81) shows the cursor in column 80.
    wmove(stdscr, cursor_row - 1, std::min(cursor_column, static_cast<int>(Screen::kColumns)) - 1);
  }
  // A hidden cursor need not be moved back after drawing.
  leaveok(stdscr, cursor_wanted ? FALSE : TRUE);
  wrefresh(stdscr);
}

void NcursesTerminal::State::draw_message() {
  draw_enlarge_request(lines, columns, program);
  shown_valid = false;
  if (cursor_shown != 0) {
    curs_set(0);
    cursor_shown = 0;
  }
  leaveok(stdscr, TRUE);
  wrefresh(stdscr);
}

void NcursesTerminal::State::full_redraw() {
  if (restored) return;
  clearok(curscr, TRUE);
  shown_valid = false;
  cursor_shown = -1;
  if (have_wanted) {
    draw();
  } else {
    wrefresh(stdscr);
  }
}

void NcursesTerminal::State::check_size() {
  struct winsize size {};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      is_term_resized(size.ws_row, size.ws_col)) {
    resizeterm(size.ws_row, size.ws_col);
  }
  if (LINES == lines && COLS == columns) return;
  lines = LINES;
  columns = COLS;
  const bool was_small = too_small;
  too_small = lines < Screen::kRows || columns < Screen::kColumns;
  // Keys typed at the request to enlarge were typed at no screen of the
  // program: they must not answer the one that comes back.
  if (was_small && !too_small) {
    flushinp();
    pending_input.reset();
  }
  full_redraw();
}

void NcursesTerminal::State::end_by_signal(int sig) {
  restore();
  throw SignalEnding(sig);
}

void NcursesTerminal::State::suspend() {
  if (restored) return;
  disarm_emergency_restore();
  end_curses();
  stop_until_continued();
  arm_emergency_restore(shell_modes, emergency_bytes);
}

void NcursesTerminal::State::take_signals() {
  bool redraw = false;
  bool resized = false;
  while (const auto sig = signals.next()) {
    if (is_ending_signal(*sig)) end_by_signal(*sig);
    if (*sig == SIGTSTP) {
      suspend();
      redraw = true;  // the SIGCONT that follows is read in this loop too
    } else if (*sig == SIGCONT) {
      redraw = true;
    } else if (*sig == SIGWINCH) {
      resized = true;
    }
  }
  if (restored) return;
  if (resized || redraw) {
    const int old_lines = lines;
    const int old_columns = columns;
    check_size();
    const bool size_changed = old_lines != lines || old_columns != columns;
    // check_size redrew everything when the size changed.
    if (redraw && !size_changed) full_redraw();
  }
}

std::optional<Key> NcursesTerminal::State::next_key() {
  for (;;) {
    int status = ERR;
    wint_t ch = 0;
    if (pending_input) {
      std::tie(status, ch) = *pending_input;
      pending_input.reset();
    } else {
      wtimeout(stdscr, 0);
      status = wget_wch(stdscr, &ch);
      if (status == ERR) return std::nullopt;
    }
    const MappedKey mapped = map_curses_key(status, static_cast<unsigned>(ch));
    switch (mapped.action) {
      case KeyAction::kKey:
        if (mapped.key == plain_key(kEsc)) {
          // Alt+key comes as Esc and the key in one burst; by the time ncurses
          // gives the Esc (after its short wait), the key is already there.
          wint_t next = 0;
          wtimeout(stdscr, 0);
          const int next_status = wget_wch(stdscr, &next);
          if (next_status == OK) {
            if (const auto alt = alt_key(static_cast<unsigned>(next))) return alt;
          }
          if (next_status != ERR) pending_input = std::make_pair(next_status, next);
        }
        return mapped.key;
      case KeyAction::kNamed: {
        const char* name = keyname(static_cast<int>(ch));
        if (name != nullptr) {
          if (auto key = map_named_key(name)) return key;
        }
        break;
      }
      case KeyAction::kUnsupported: ::beep(); break;
      case KeyAction::kResize:
        check_size();
        if (too_small) return std::nullopt;
        break;
      case KeyAction::kIgnore: break;
    }
  }
}

void NcursesTerminal::State::restore() {
  if (restored || screen == nullptr) return;
  restored = true;
  disarm_emergency_restore();
  end_curses();
}

NcursesTerminal::NcursesTerminal(std::string program) : state_(std::make_unique<State>()) {
  state_->program = std::move(program);
}

NcursesTerminal::~NcursesTerminal() = default;

void NcursesTerminal::present(const Screen& screen, bool show_cursor) {
  State& s = *state_;
  if (s.restored) return;
  s.take_signals();
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      s.wanted[static_cast<std::size_t>((row - 1) * Screen::kColumns + column - 1)] =
          screen.cell(row, column);
    }
  }
  s.cursor_row = screen.raw_row();
  s.cursor_column = screen.raw_column();
  s.cursor_wanted = show_cursor;
  s.have_wanted = true;
  s.draw();
}

std::optional<Key> NcursesTerminal::read_key(std::optional<std::chrono::milliseconds> timeout) {
  State& s = *state_;
  if (s.restored) return std::nullopt;
  using Clock = std::chrono::steady_clock;
  const auto deadline = timeout ? Clock::now() + *timeout : Clock::time_point::max();
  bool input_said_ready = false;
  for (;;) {
    s.take_signals();
    if (!s.too_small) {
      if (auto key = s.next_key()) return key;
    }
    // Input that polls ready but gives nothing: either a sequence still
    // arriving, or reads that fail because the terminal now belongs to
    // another process group (started in the background, or the shell took
    // it back). The second will not change: the terminal is gone for us.
    bool only_signals = s.too_small;
    if (input_said_ready && !s.too_small) {
      if (::tcgetpgrp(STDIN_FILENO) != ::getpgrp()) s.end_by_signal(SIGHUP);
      only_signals = true;  // give the rest of the sequence a moment
    }
    int wait_ms = -1;
    if (timeout) {
      const auto left = deadline - Clock::now();
      if (left <= Clock::duration::zero()) return std::nullopt;
      wait_ms = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
    }
    if (input_said_ready) wait_ms = wait_ms < 0 ? kSequenceWait : std::min(wait_ms, kSequenceWait);
    // Waits in the system for a key, a signal or the end of the time. While
    // the terminal is too small only signals (the resize) are waited for, so
    // keys typed meanwhile stay queued; the loss of the terminal is seen
    // then too (poll reports it whatever is asked), also where SIGHUP is
    // blocked and never comes.
    const short input_events = only_signals ? 0 : POLLIN;
    std::array<pollfd, 2> fds{{{s.signals.read_fd(), POLLIN, 0}, {STDIN_FILENO, input_events, 0}}};
    const int ready = ::poll(fds.data(), fds.size(), wait_ms);
    input_said_ready = false;
    if (ready > 0) {
      if ((fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
        s.end_by_signal(SIGHUP);  // the terminal has gone
      input_said_ready = (fds[1].revents & POLLIN) != 0;
    }
  }
}

void NcursesTerminal::beep() {
  if (!state_->restored) ::beep();
}

void NcursesTerminal::restore() { state_->restore(); }

int NcursesTerminal::signal_fd() const { return state_->signals.read_fd(); }

void NcursesTerminal::take_signals() {
  if (!state_->restored) state_->take_signals();
}

void NcursesTerminal::prepare_hand_off() {
  State& s = *state_;
  if (s.restored || s.screen == nullptr) return;
  keypad(stdscr, FALSE);
  curs_set(1);
  wattrset(stdscr, A_NORMAL);
  reset_shell_mode();
}

}  // namespace forkwise
