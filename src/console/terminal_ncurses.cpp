#include "console/terminal_ncurses.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <errno.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <exception>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "console/cp437.h"
#include "console/key_map.h"

namespace forkwise {
namespace {

// The write end of the pipe that carries signal numbers from the handler to
// the program. A C signal handler has no other way to reach the terminal
// object, and doing the work in the handler (ncurses calls) is not safe;
// a pipe also wakes the poll() the program waits in, so no signal is missed
// between a check and the wait.
volatile std::sig_atomic_t signal_pipe_write = -1;

extern "C" void forward_signal(int sig) {
  const int saved_errno = errno;
  const int fd = signal_pipe_write;
  if (fd >= 0) {
    const auto byte = static_cast<unsigned char>(sig);
    [[maybe_unused]] const ssize_t ignored = ::write(fd, &byte, 1);
  }
  errno = saved_errno;
}

constexpr std::array<int, 4> kEndingSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::array<int, 7> kRoutedSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};

bool is_ending_signal(int sig) {
  return std::find(kEndingSignals.begin(), kEndingSignals.end(), sig) != kEndingSignals.end();
}

// Routes the signals above into a pipe for as long as it lives. Installed
// before ncurses starts, so ncurses keeps its own handlers out.
class SignalRoute {
 public:
  SignalRoute() {
    if (::pipe2(fds_.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
      throw std::runtime_error(std::string("cannot create a pipe: ") + std::strerror(errno));
    }
    signal_pipe_write = fds_[1];
    for (std::size_t i = 0; i < kRoutedSignals.size(); ++i) {
      struct sigaction action {};
      action.sa_handler = forward_signal;
      sigemptyset(&action.sa_mask);
      // Without SA_RESTART a waiting poll() returns at once. An ending
      // signal resets to the default: a second Ctrl-C ends a program that is
      // busy elsewhere and never got to act on the first.
      action.sa_flags = is_ending_signal(kRoutedSignals[i]) ? SA_RESETHAND : 0;
      sigaction(kRoutedSignals[i], &action, &previous_[i]);
    }
  }
  ~SignalRoute() {
    for (std::size_t i = 0; i < kRoutedSignals.size(); ++i)
      sigaction(kRoutedSignals[i], &previous_[i], nullptr);
    signal_pipe_write = -1;
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  SignalRoute(const SignalRoute&) = delete;
  SignalRoute& operator=(const SignalRoute&) = delete;

  int read_fd() const { return fds_[0]; }
  // The next signal that came, if any; never waits.
  std::optional<int> next() {
    unsigned char byte = 0;
    if (::read(fds_[0], &byte, 1) == 1) return byte;
    return std::nullopt;
  }

 private:
  std::array<int, 2> fds_{-1, -1};
  std::array<struct sigaction, kRoutedSignals.size()> previous_{};
};

// A fatal error that escapes everything still gives the terminal back.
[[noreturn]] void restore_and_terminate() {
  endwin();
  if (const auto error = std::current_exception()) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: fatal error: %s\n", program_invocation_short_name, e.what());
    } catch (...) {
      std::fprintf(stderr, "%s: fatal error\n", program_invocation_short_name);
    }
  }
  std::abort();
}

// PC colour numbers to curses' (the order differs: PC 1 is blue, curses 1 red).
short curses_colour(int pc) {
  static constexpr std::array<short, 8> kBase{COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                              COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  return static_cast<short>(kBase[pc & 7] + (pc >= 8 ? 8 : 0));
}

// ASCII stand-ins for the glyphs a terminal without UTF-8 cannot show.
char ascii_lookalike(unsigned char code) {
  // 1-31: smileys, suits, arrows and the like.
  static constexpr std::string_view kLow = " oo****o0o0mfdd*><|!PS-|^v><L-^v";
  // 128-175: accented letters and signs; 224-255: Greek and maths.
  static constexpr std::string_view kHigh1 = "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--%%!<>";
  static constexpr std::string_view kHigh2 = "aBGpSsmtFTOd8fen=+><()/~o..vn2# ";
  if (code < 32) return kLow[code];
  if (code < 127) return static_cast<char>(code);
  if (code == 127) return '^';
  if (code < 176) return kHigh1[code - 128];
  if (code >= 224) return kHigh2[code - 224];
  // 176-223: shades, lines and blocks.
  if (code <= 178) return '#';
  if (code >= 219) return '#';
  return '+';
}

// The line-drawing character for a box-drawing code (double lines become
// single ones), or 0 when the code is none.
chtype acs_for(unsigned char code) {
  switch (code) {
    case 179:
    case 186: return ACS_VLINE;
    case 196:
    case 205: return ACS_HLINE;
    case 180:
    case 181:
    case 182:
    case 185: return ACS_RTEE;
    case 195:
    case 198:
    case 199:
    case 204: return ACS_LTEE;
    case 193:
    case 202:
    case 207:
    case 208: return ACS_BTEE;
    case 194:
    case 203:
    case 209:
    case 210: return ACS_TTEE;
    case 197:
    case 206:
    case 215:
    case 216: return ACS_PLUS;
    case 183:
    case 184:
    case 187:
    case 191: return ACS_URCORNER;
    case 188:
    case 189:
    case 190:
    case 217: return ACS_LRCORNER;
    case 192:
    case 200:
    case 211:
    case 212: return ACS_LLCORNER;
    case 201:
    case 213:
    case 214:
    case 218: return ACS_ULCORNER;
    case 176: return ACS_BOARD;
    case 177:
    case 178: return ACS_CKBOARD;
    case 219:
    case 220:
    case 221:
    case 222:
    case 223: return ACS_BLOCK;
    case 4: return ACS_DIAMOND;
    case 7:
    case 249:
    case 250:
    case 254: return ACS_BULLET;
    case 16:
    case 26: return ACS_RARROW;
    case 17:
    case 27: return ACS_LARROW;
    case 24:
    case 30: return ACS_UARROW;
    case 25:
    case 31: return ACS_DARROW;
    case 156: return ACS_STERLING;
    case 227: return ACS_PI;
    case 241: return ACS_PLMINUS;
    case 242: return ACS_GEQUAL;
    case 243: return ACS_LEQUAL;
    case 248: return ACS_DEGREE;
    default: return 0;
  }
}

// What other terminals (and multiplexers running under a TERM that does not
// describe them) send for the keys the programs use; ncurses learns the ones
// the terminfo entry lacks, so Home is Home under tmux with TERM=xterm too.
void learn_common_key_sequences() {
  struct Sequence {
    const char* text;
    int key;
  };
  static constexpr std::array<Sequence, 37> kSequences{{
      {"\x1b[A", KEY_UP},     {"\x1b[B", KEY_DOWN},    {"\x1b[C", KEY_RIGHT},   {"\x1b[D", KEY_LEFT},
      {"\x1bOA", KEY_UP},     {"\x1bOB", KEY_DOWN},    {"\x1bOC", KEY_RIGHT},   {"\x1bOD", KEY_LEFT},
      {"\x1b[H", KEY_HOME},   {"\x1b[F", KEY_END},     {"\x1bOH", KEY_HOME},    {"\x1bOF", KEY_END},
      {"\x1b[1~", KEY_HOME},  {"\x1b[4~", KEY_END},    {"\x1b[7~", KEY_HOME},   {"\x1b[8~", KEY_END},
      {"\x1b[2~", KEY_IC},    {"\x1b[3~", KEY_DC},     {"\x1b[5~", KEY_PPAGE},  {"\x1b[6~", KEY_NPAGE},
      {"\x1bOP", KEY_F(1)},   {"\x1bOQ", KEY_F(2)},    {"\x1bOR", KEY_F(3)},    {"\x1bOS", KEY_F(4)},
      {"\x1b[11~", KEY_F(1)}, {"\x1b[12~", KEY_F(2)},  {"\x1b[13~", KEY_F(3)},  {"\x1b[14~", KEY_F(4)},
      {"\x1b[15~", KEY_F(5)}, {"\x1b[17~", KEY_F(6)},  {"\x1b[18~", KEY_F(7)},  {"\x1b[19~", KEY_F(8)},
      {"\x1b[20~", KEY_F(9)}, {"\x1b[21~", KEY_F(10)}, {"\x1b[23~", KEY_F(11)}, {"\x1b[24~", KEY_F(12)},
      {"\x1b[Z", KEY_BTAB},
  }};
  for (const auto& sequence : kSequences) {
    // Zero: unknown and no prefix of a known one, so it can be added safely.
    if (key_defined(sequence.text) == 0) define_key(sequence.text, sequence.key);
  }
  // The keypad in application mode sends Esc O and a letter for each key;
  // they are the keypad's digits and signs, typed as characters (a code
  // below ncurses' first key number comes back as a plain character).
  // Terminfo names some of them as keys of their own (ka2 for the 8, say),
  // which the programs know nothing of, so these bindings replace those.
  static constexpr std::string_view kKeypadLetters = "pqrstuvwxynjkmo";
  static constexpr std::string_view kKeypadCharacters = "0123456789.*+-/";
  for (std::size_t i = 0; i < kKeypadLetters.size(); ++i) {
    const char text[] = {'\x1b', 'O', kKeypadLetters[i], '\0'};
    define_key(text, static_cast<unsigned char>(kKeypadCharacters[i]));
  }
}

enum class ColourMode { kNone, kBold8, kFull16 };

constexpr int kCells = Screen::kRows * Screen::kColumns;
constexpr std::chrono::milliseconds kResizeAnswerWait{300};
// Grey (7) on black (0) is pair 1 + 7 in both colour modes.
constexpr short kGreyOnBlackPair = 8;
// How long input that is ready but incomplete gets before it is tried again.
constexpr int kSequenceWait = 25;

}  // namespace

struct NcursesTerminal::State {
  SignalRoute signals;
  SCREEN* screen = nullptr;
  std::terminate_handler previous_terminate = nullptr;
  bool restored = false;
  bool utf8 = false;
  ColourMode colours = ColourMode::kNone;
  bool pairs_short = false;  // 8 colours with 63 usable pairs: one combination doubles up
  std::array<wchar_t, 256> glyphs{};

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
  std::optional<std::pair<int, wint_t>> pending_input;

  State();
  ~State();
  void start_colours();
  void pick_glyphs();
  void draw();
  void draw_cell(int index);
  void draw_message();
  void full_redraw();
  void check_size();
  void take_signals();
  [[noreturn]] void end_by_signal(int sig);
  void suspend();
  std::optional<Key> next_key();
  void restore();
  void end_curses();
};

NcursesTerminal::State::State() {
  std::setlocale(LC_ALL, "");
  utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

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

  screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    const char* term = std::getenv("TERM");
    throw std::runtime_error(std::string("cannot use the terminal type \"") + (term ? term : "") + "\"");
  }
  previous_terminate = std::set_terminate(restore_and_terminate);
  // cbreak keeps Ctrl-C and Ctrl-Z as signals, so they are handled as such.
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  learn_common_key_sequences();
  set_escdelay(25);
  // Draw each update to the end even when keys are waiting.
  typeahead(-1);
  start_colours();
  // Outside the 80 x 25 screen of a larger terminal, and behind the request
  // to enlarge a small one: grey on black, as the screen's own blanks.
  if (colours != ColourMode::kNone) wbkgdset(stdscr, ' ' | static_cast<chtype>(COLOR_PAIR(kGreyOnBlackPair)));
  pick_glyphs();
  curs_set(0);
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

void NcursesTerminal::State::start_colours() {
  if (!has_colors() || start_color() != OK) return;
  if (COLORS >= 16 && COLOR_PAIRS >= 1 + 16 * 8) {
    colours = ColourMode::kFull16;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < 16; ++fg) {
        init_pair(static_cast<short>(1 + fg + 16 * bg), curses_colour(fg), curses_colour(bg));
      }
    }
  } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
    // Bright foregrounds by bold. Pair 0 is the terminal's own colours, so
    // 64 pairs leave room for 63 combinations: magenta on magenta is left
    // out (its text is invisible anyway).
    colours = ColourMode::kBold8;
    pairs_short = COLOR_PAIRS < 65;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < 8; ++fg) {
        const int n = fg + 8 * bg;
        if (pairs_short && n == 45) continue;
        const int pair = pairs_short && n > 45 ? n : n + 1;
        init_pair(static_cast<short>(pair), curses_colour(fg), curses_colour(bg));
      }
    }
  }
}

void NcursesTerminal::State::pick_glyphs() {
  for (int code = 0; code < 256; ++code) {
    wchar_t glyph = static_cast<wchar_t>(kCp437ToUnicode[static_cast<std::size_t>(code)]);
    // Code 0 and the no-break space show as blanks; a glyph the locale
    // would not draw one column wide gets its ASCII stand-in.
    if (code == 0 || code == 255) glyph = L' ';
    if (utf8 && ::wcwidth(glyph) != 1)
      glyph = static_cast<wchar_t>(ascii_lookalike(static_cast<unsigned char>(code)));
    glyphs[static_cast<std::size_t>(code)] = glyph;
  }
}

void NcursesTerminal::State::draw_cell(int index) {
  const Cell& cell = wanted[static_cast<std::size_t>(index)];
  const int row = index / Screen::kColumns;
  const int column = index % Screen::kColumns;
  const int fg = cell.foreground & 15;
  const int bg = cell.background & 7;
  unsigned char code = cell.code;
  attr_t attrs = cell.foreground >= 16 ? A_BLINK : A_NORMAL;
  short pair = 0;
  switch (colours) {
    case ColourMode::kFull16: pair = static_cast<short>(1 + fg + 16 * bg); break;
    case ColourMode::kBold8: {
      int f = fg & 7;
      if (fg >= 8) attrs |= A_BOLD;
      if (pairs_short && f == 5 && bg == 5) {
        if (fg >= 8) {
          f = 7;  // light magenta on magenta: the nearest pair there is
        } else {
          f = 0;
          code = ' ';
        }
      }
      const int n = f + 8 * bg;
      pair = static_cast<short>(pairs_short && n > 45 ? n : n + 1);
      break;
    }
    case ColourMode::kNone:
      if (fg >= 8) attrs |= A_BOLD;
      if (bg != 0) attrs |= A_REVERSE;
      break;
  }
  if (utf8) {
    const wchar_t text[2] = {glyphs[code], L'\0'};
    cchar_t cc{};
    setcchar(&cc, text, attrs, pair, nullptr);
    // The bottom right cell reports an error (the cursor cannot move on),
    // but it is drawn.
    mvwadd_wch(stdscr, row, column, &cc);
  } else {
    chtype ch = acs_for(code);
    if (ch == 0) ch = static_cast<unsigned char>(code == 0 || code == 255 ? ' ' : ascii_lookalike(code));
    mvwaddch(stdscr, row, column, ch | attrs | static_cast<chtype>(COLOR_PAIR(pair)));
  }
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
      draw_cell(i);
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
  werase(stdscr);
  shown_valid = false;
  const std::string text = "Forkwise needs a terminal of at least 80 x 25; this one is " +
                           std::to_string(columns) + " x " + std::to_string(lines) + ". Please enlarge it.";
  // Word-wrapped to the width there is, centred both ways.
  std::vector<std::string> rows;
  std::string current;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    if (!current.empty() && static_cast<int>(current.size() + 1 + word.size()) > columns) {
      rows.push_back(current);
      current.clear();
    }
    current += (current.empty() ? "" : " ") + word;
    start = end + 1;
  }
  if (!current.empty()) rows.push_back(current);
  const int top = std::max(0, (lines - static_cast<int>(rows.size())) / 2);
  for (std::size_t i = 0; i < rows.size() && top + static_cast<int>(i) < lines; ++i) {
    const int left = std::max(0, (columns - static_cast<int>(rows[i].size())) / 2);
    mvwaddnstr(stdscr, top + static_cast<int>(i), left, rows[i].c_str(), std::max(0, columns - left));
  }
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
  too_small = lines < Screen::kRows || columns < Screen::kColumns;
  full_redraw();
}

void NcursesTerminal::State::end_by_signal(int sig) {
  restore();
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  std::_Exit(128 + sig);
}

void NcursesTerminal::State::suspend() {
  if (restored) return;
  end_curses();
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction ours {};
  sigaction(SIGTSTP, &stop, &ours);
  raise(SIGTSTP);  // the process stops here until continued
  sigaction(SIGTSTP, &ours, nullptr);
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
  end_curses();
}

void NcursesTerminal::State::end_curses() {
  // The shell may have taken the terminal already (the rest of the job
  // stopped first, or the program is ending in the background); setting the
  // terminal back must not stop the program there with SIGTTOU.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction previous {};
  sigaction(SIGTTOU, &ignore, &previous);
  endwin();
  sigaction(SIGTTOU, &previous, nullptr);
}

NcursesTerminal::NcursesTerminal() : state_(std::make_unique<State>()) {}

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
    // keys typed meanwhile stay queued.
    std::array<pollfd, 2> fds{{{s.signals.read_fd(), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}}};
    const nfds_t count = only_signals ? 1 : 2;
    const int ready = ::poll(fds.data(), count, wait_ms);
    input_said_ready = false;
    if (ready > 0 && count == 2) {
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

void NcursesTerminal::prepare_hand_off() {
  State& s = *state_;
  if (s.restored || s.screen == nullptr) return;
  keypad(stdscr, FALSE);
  curs_set(1);
  wattrset(stdscr, A_NORMAL);
  reset_shell_mode();
}

}  // namespace forkwise
