#include "platform/console.h"

#include <algorithm>
#include <utility>

#include "platform/line_input.h"
#include "platform/program.h"

namespace forkwise {

namespace {

// Long output (the loading countdown) is shown at most this often.
constexpr auto kRefreshInterval = std::chrono::milliseconds(40);

// Carries a printer fault out of a report to its run_report.
class ReportGivenUp : public std::exception {
 public:
  explicit ReportGivenUp(PrintFailure failure) : failure_(std::move(failure)) {}
  const PrintFailure& failure() const { return failure_; }
  const char* what() const noexcept override { return "report given up"; }

 private:
  PrintFailure failure_;
};

}  // namespace

Console::Console(Terminal& terminal, Clock& clock, Printer& printer, Launcher& launcher)
    : terminal_(terminal), clock_(clock), printer_(printer), launcher_(launcher) {}

void Console::print_text(std::string_view text) { screen_.print_text(text); }

void Console::print_line(std::string_view text) { screen_.print_line(text); }

void Console::write_blanks(int count) { screen_.write_blanks(count); }

void Console::refresh(bool show_cursor) {
  terminal_.present(screen_, show_cursor);
  last_refresh_ = clock_.monotonic_now();
}

// A call within the interval draws nothing and schedules nothing, so the end of a burst stays
// unseen until the next refresh or wait.
void Console::refresh_throttled() {
  if (clock_.monotonic_now() - last_refresh_ >= kRefreshInterval) refresh();
}

Key Console::inkey() {
  // Queued keys go first: pause read them before whatever the terminal still holds.
  if (!queue_.empty()) {
    Key key = std::move(queue_.front());
    queue_.pop_front();
    return key;
  }
  return terminal_.read_key(std::chrono::milliseconds(0)).value_or(Key{});
}

Key Console::wait_key(bool show_cursor) {
  // Comes before the wait, so a printer fault inside a report leaves from here without asking for
  // a key.
  flush_printer();
  refresh(show_cursor);
  return next_key();
}

Key Console::next_key() {
  Key key = inkey();
  while (key.empty()) key = terminal_.read_key(std::nullopt).value_or(Key{});
  return key;
}

std::string Console::wait_keys(int count) {
  std::string keys;
  // An extended key is longer than one byte, so the result may hold more than `count` bytes.
  for (int i = 0; i < count; ++i) keys += wait_key();
  return keys;
}

void Console::discard_typeahead() {
  queue_.clear();
  while (terminal_.read_key(std::chrono::milliseconds(0))) {
  }
}

Key Console::wait_fresh_key() {
  discard_typeahead();
  return wait_key();
}

void Console::beep() { terminal_.beep(); }

// Late in the day a float steps by 1/128 second, so shorter differences are lost.
float Console::timer() { return static_cast<float>(clock_.seconds_since_midnight()); }

void Console::pause(int seconds) {
  flush_printer();
  refresh();
  // Fixed once, so keys typed meanwhile do not lengthen the pause.
  const auto deadline = clock_.monotonic_now() + std::chrono::seconds(seconds);
  for (auto now = clock_.monotonic_now(); now < deadline; now = clock_.monotonic_now()) {
    // Rounded up: with 0.4 ms left, rounding down would give a timeout of 0 and the loop would
    // spin until the deadline.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
    if (auto key = terminal_.read_key(left)) queue_.push_back(*key);
  }
}

// Runs one printer operation. A printer fault gives up the report being run
// by run_report; outside one it stops the program with its message.
void Console::printer_step(const std::function<void()>& step) {
  try {
    step();
  } catch (const PrinterError& error) {
    // Does not return, so the lines below run only inside a report.
    if (reports_running_ == 0) fault_stop(printer_fault_message(error.kind()));
    printer_.abandon_report();
    std::string line(printer_fault_message(error.kind()));
    if (*error.what() != '\0') line += std::string(": ") + error.what();
    throw ReportGivenUp(PrintFailure{std::move(line)});
  }
}

void Console::printer_text(std::string_view bytes) {
  printer_step([&] { printer_.text(bytes); });
}

void Console::printer_line(std::string_view bytes) {
  printer_step([&] { printer_.line(bytes); });
}

void Console::flush_printer() {
  printer_step([&] { printer_.flush(); });
}

void Console::end_report() {
  printer_step([&] { printer_.end_report(); });
}

std::optional<PrintFailure> Console::run_report(const std::function<void()>& report) {
  struct Running {
    int& count;
    explicit Running(int& reports) : count(++reports) {}
    ~Running() { --count; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
  };
  try {
    const Running running(reports_running_);
    report();
    // Must run while `running` still counts this report: a fault in finishing the job then comes
    // back as a PrintFailure, where outside the count it would stop the program.
    end_report();
  } catch (const ReportGivenUp& given_up) {
    return given_up.failure();
  }
  return std::nullopt;
}

Ending Console::end_program(const Ending& ending) {
  // Comes before the launcher check, so a printer fault here stops the program before the next one
  // is looked for.
  end_report();
  if (const auto* run = std::get_if<RunProgram>(&ending); run != nullptr && !launcher_.can_start(run->name)) {
    show_fault("File not found");
    return Exit{1};
  }
  return ending;
}

void Console::stop_program(int exit_code) {
  // A printer fault here takes over: outside a report the program ends with code 1, not
  // `exit_code`.
  end_report();
  throw ProgramStop(Exit{exit_code});
}

void Console::show_fault(std::string_view message) {
  if (screen_.raw_column() != 1) screen_.line_end();
  screen_.print_line(message);
  screen_.print_text("Hit any key to return to system");
  refresh();
  // Not wait_key, which would flush the printer and could raise a second fault while the first is
  // being shown.
  next_key();
}

void Console::fault_stop(std::string_view message) {
  // The printer is not flushed again here: it is what failed.
  show_fault(message);
  throw ProgramStop(Exit{1});
}

// ---- Line input ----

void Console::echo_line(int start_row, int start_column, const std::string& line, std::size_t old_length,
                        std::size_t cursor) {
  // Redraws the whole line in two parts, so that the screen itself tells where the cursor lands
  // between them. Blanks then cover what a shorter line leaves behind: 4 characters cut to 3 need
  // one blank.
  screen_.set_raw_cursor(start_row, start_column);
  screen_.write_raw(std::string_view(line).substr(0, cursor));
  int cursor_row = screen_.raw_row();
  const int cursor_column = screen_.raw_column();
  const auto scrolls_at_cursor = screen_.scroll_count();
  screen_.write_raw(std::string_view(line).substr(cursor));
  if (old_length > line.size()) screen_.write_blanks(static_cast<int>(old_length - line.size()));
  // Scrolling caused by the second part or the blanks moved the noted row up by as many rows.
  cursor_row -= static_cast<int>(screen_.scroll_count() - scrolls_at_cursor);
  screen_.set_raw_cursor(cursor_row, cursor_column);
}

namespace {

// How many characters a line typed from this column can hold: typing never
// leaves its row, so it never runs over what stands below or scrolls the
// screen, and it stops before column 80, where a frame has its border. A
// prompt that filled its row, up to column 79 or 80, leaves the typing a
// fresh row.
std::size_t line_room(int start_column) {
  if (start_column >= Screen::kColumns) return Screen::kColumns - 1;
  return static_cast<std::size_t>(Screen::kColumns - start_column);
}

}  // namespace

std::string Console::read_line() {
  std::string line;
  std::size_t cursor = 0;
  bool insert = false;
  // Typing from column 80 would write over a frame's border: it starts on
  // the next row instead, as after a prompt that filled the whole row.
  if (screen_.raw_column() == Screen::kColumns)
    screen_.set_raw_cursor(screen_.raw_row(), Screen::kPendingWrap);
  int start_row = screen_.raw_row();
  const int start_column = screen_.raw_column();
  const std::size_t room = line_room(start_column);
  auto scrolls = screen_.scroll_count();
  // One bell for a run of refused characters: a long paste rings once.
  bool refused = false;

  for (;;) {
    flush_printer();
    refresh(true);
    const Key key = next_key();

    const std::size_t old_length = line.size();
    const bool refused_before = std::exchange(refused, false);
    if (key.size() == 1) {
      const auto code = static_cast<unsigned char>(key[0]);
      if (code == kEnter) break;
      if (code == kEsc) {
        line.clear();
        cursor = 0;
      } else if (code == kBackspace) {
        if (cursor > 0) line.erase(--cursor, 1);
      } else if (code >= 32) {
        if (cursor < line.size() && !insert) {
          line[cursor++] = key[0];
        } else if (line.size() < room) {
          line.insert(cursor++, 1, key[0]);
        } else {
          if (!refused_before) terminal_.beep();
          refused = true;
          continue;
        }
      }
    } else if (is_extended(key)) {
      switch (key_code(key)) {
        case scan::kLeft: cursor = cursor > 0 ? cursor - 1 : 0; break;
        case scan::kRight: cursor = std::min(cursor + 1, line.size()); break;
        case scan::kHome: cursor = 0; break;
        case scan::kEnd: cursor = line.size(); break;
        case scan::kIns: insert = !insert; break;
        case scan::kDel:
          if (cursor < line.size()) line.erase(cursor, 1);
          break;
        default: break;
      }
    }
    echo_line(start_row, start_column, line, old_length, cursor);
    // A long line may have scrolled the screen; its start moved up with it.
    start_row = std::max(1, start_row - static_cast<int>(screen_.scroll_count() - scrolls));
    scrolls = screen_.scroll_count();
  }
  return line;
}

std::string Console::input_text(std::string_view prompt, Ask ask, AfterEnter after) {
  for (;;) {
    screen_.write_raw(prompt);
    if (ask == Ask::kQuestion) screen_.write_raw("? ");
    const std::string line = read_line();
    if (after == AfterEnter::kLineEnd) screen_.line_end();
    if (auto text = parse_text_answer(line)) return *text;
    screen_.line_end();
    screen_.print_line("Redo from start");
  }
}

float Console::input_number(std::string_view prompt, Ask ask, AfterEnter after) {
  for (;;) {
    screen_.write_raw(prompt);
    if (ask == Ask::kQuestion) screen_.write_raw("? ");
    const std::string line = read_line();
    if (after == AfterEnter::kLineEnd) screen_.line_end();
    const NumberAnswer answer = parse_number_answer(line);
    if (!answer.error) return answer.value;
    screen_.line_end();
    // An overflow gets its own line before the common one, and then the prompt is written again.
    if (*answer.error == NumberAnswerError::kOverflow) screen_.print_line("Overflow");
    screen_.print_line("Redo from start");
  }
}

}  // namespace forkwise
