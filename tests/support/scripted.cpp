/*
 * Drives a console from a script, with queued keys for input and the last screen and the printer's
 * bytes kept for the test. Waiting for a key moves a virtual clock instead of sleeping, so timed
 * behaviour runs at once and gives the same result each time. The printer's sinks refer back to
 * the ScriptedConsole that made them, for their faults and output, so it must outlive them. The
 * functions at the end turn a screen into text for comparison.
 */
#include "support/scripted.h"

#include <algorithm>
#include <cmath>

#include "text/cp437.h"

namespace forkwise {

namespace {

// Hands the printer's bytes to the test, or fails as the test asked.
class ScriptedPrinterSink : public PrinterSink {
 public:
  explicit ScriptedPrinterSink(ScriptedConsole& owner) : owner_(owner) {}
  void write(std::string_view bytes) override {
    // The fault is looked up at each write, so a test can set one in the middle of a job; the
    // bytes of a failing write are not kept.
    if (owner_.printer_fault) throw PrinterError(*owner_.printer_fault, owner_.printer_fault_reason);
    owner_.printer_output.write(bytes);
  }
  void flush() override {}
  void finish() override {
    if (owner_.printer_fault) throw PrinterError(*owner_.printer_fault, owner_.printer_fault_reason);
    // Reached only without a fault, so a job that fails at its end is not counted.
    ++owner_.printer_jobs;
  }

 private:
  ScriptedConsole& owner_;
};

}  // namespace

double VirtualClock::elapsed_seconds() const {
  return std::chrono::duration<double>(now_.time_since_epoch()).count();
}

double VirtualClock::seconds_since_midnight() {
  // Wraps at midnight: an offset of 86390 with 20 seconds elapsed gives 10. fmod keeps the sign,
  // so a negative sum such as -10 is moved up to 86390 below.
  const double seconds = std::fmod(midnight_offset_ + elapsed_seconds(), 86400.0);
  return seconds < 0 ? seconds + 86400.0 : seconds;
}

ScriptedTerminal::ScriptedTerminal(VirtualClock& clock) : clock_(clock), last_taken_(clock.monotonic_now()) {}

void ScriptedTerminal::present(const Screen& screen, bool) {
  ++presents_;
  shown_ = screen;
  // Runs last, so a callback that asks the terminal finds this screen already counted and stored.
  if (watch) watch(screen);
}

// A delay counts from when the previous key was taken, not from this call. With a 500 ms delay and
// reads of 200 ms, two reads time out at 200 and 400, and the third moves the clock by 100 and
// returns the key.
std::optional<Key> ScriptedTerminal::read_key(std::optional<std::chrono::milliseconds> timeout) {
  const auto now = clock_.monotonic_now();
  if (!keys_.empty() && keys_.front().delay) {
    const auto arrival = last_taken_ + *keys_.front().delay;
    if (!timeout || arrival <= now + *timeout) {
      // Rounded up, so the clock does not stop just short of the key's arrival.
      if (arrival > now) clock_.advance(std::chrono::ceil<std::chrono::milliseconds>(arrival - now));
      return take();
    }
  }
  // A key queued without a delay is not given to a read with a timeout; it waits for a read that
  // blocks.
  if (timeout) {
    clock_.advance(*timeout);
    return std::nullopt;
  }
  // A blocking read with no keys left could never end, so the test is stopped by an exception.
  if (keys_.empty()) throw ScriptExhausted{};
  return take();
}

Key ScriptedTerminal::take() {
  Key key = std::move(keys_.front().key);
  keys_.pop_front();
  // Taken after the clock has moved, so the next delay starts at this key's arrival. The queue
  // must not be empty here.
  last_taken_ = clock_.monotonic_now();
  return key;
}

void ScriptedTerminal::add_keys(const std::vector<Key>& keys) {
  for (const Key& key : keys) keys_.push_back({key, std::nullopt});
}

void ScriptedTerminal::add_text(std::string_view text) {
  for (const char ch : text) keys_.push_back({Key(1, ch), std::nullopt});
}

void ScriptedTerminal::add_keys_after(std::chrono::milliseconds delay, const std::vector<Key>& keys) {
  // The first comes after the delay; the rest at once behind it.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Zero rather than no delay, so that reads with a timeout receive these keys too.
    keys_.push_back({keys[i], i == 0 ? delay : std::chrono::milliseconds(0)});
  }
}

void ScriptedTerminal::add_text_after(std::chrono::milliseconds delay, std::string_view text) {
  std::vector<Key> keys;
  for (const char ch : text) keys.push_back(Key(1, ch));
  add_keys_after(delay, keys);
}

bool FakeLauncher::can_start(std::string_view program) {
  return std::find(available.begin(), available.end(), program) != available.end();
}

std::string FakeLauncher::start(std::string_view) { return start_error; }

ScriptedConsole::ScriptedConsole()
    : printer([this]() -> std::unique_ptr<PrinterSink> {
        // This kind of fault shows before a sink exists; the sink itself throws the others when it
        // writes or finishes.
        if (printer_fault == PrinterFaultKind::kUnavailable) {
          throw PrinterError(PrinterFaultKind::kUnavailable, "scripted printer unavailable");
        }
        return std::make_unique<ScriptedPrinterSink>(*this);
      }),
      console(terminal, clock, printer, launcher) {}

ScriptedConsole& ScriptedConsole::keys(std::initializer_list<Key> keys) {
  terminal.add_keys(std::vector<Key>(keys));
  return *this;
}

ScriptedConsole& ScriptedConsole::type(std::string_view text) {
  terminal.add_text(text);
  return *this;
}

ScriptedConsole& ScriptedConsole::type_after(std::chrono::milliseconds delay, std::string_view text) {
  terminal.add_text_after(delay, text);
  return *this;
}

namespace {

// The code page 437 bytes of one whole row.
std::string row_bytes(const Screen& screen, int row) {
  std::string bytes;
  for (int column = 1; column <= Screen::kColumns; ++column) {
    bytes.push_back(static_cast<char>(screen.screen_char(row, column)));
  }
  return bytes;
}

}  // namespace

std::string screen_row(const Screen& screen, int row) {
  // Trimmed while each column is still one byte, before the conversion to UTF-8.
  std::string bytes = row_bytes(screen, row);
  while (!bytes.empty() && (bytes.back() == ' ' || bytes.back() == '\0')) bytes.pop_back();
  return cp437_to_utf8(bytes);
}

std::string screen_text(const Screen& screen) {
  std::string text;
  for (int row = 1; row <= Screen::kRows; ++row) {
    text += cp437_to_utf8(row_bytes(screen, row));
    text += '\n';
  }
  return text;
}

std::string screen_colors(const Screen& screen) {
  // One digit per value from 0 to 31, so 10 is "a" and 31 is "v". The masks below keep each index
  // inside the table.
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuv";
  std::string text;
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      text.push_back(kDigits[screen.cell(row, column).foreground & 31]);
    }
    text += '\n';
  }
  text += '\n';
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      text.push_back(kDigits[screen.cell(row, column).background & 7]);
    }
    text += '\n';
  }
  return text;
}

}  // namespace forkwise
