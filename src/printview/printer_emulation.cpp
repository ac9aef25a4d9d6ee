#include "printview/printer_emulation.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <utility>

namespace forkwise {

namespace {

constexpr unsigned char kBackspace = 8;
constexpr unsigned char kTab = 9;
constexpr unsigned char kLineFeed = 10;
constexpr unsigned char kVerticalTab = 11;
constexpr unsigned char kFormFeed = 12;
constexpr unsigned char kCarriageReturn = 13;
constexpr unsigned char kShiftIn = 15;  // condensed on
constexpr unsigned char kDc2 = 18;      // condensed off
constexpr unsigned char kEscape = 27;
constexpr unsigned char kBlank = ' ';
constexpr unsigned char kDelete = 127;

constexpr int kMaxTabStops = 32;
constexpr int kDefaultTabEvery = 8;

// How the bytes after ESC and its command byte are counted.
enum class Parameters {
  kFixed,           // `count` bytes
  kAscendingList,   // values until NUL or one not above the one before (ESC D, ESC B)
  kChannelList,     // a channel byte, then an ascending list (ESC b)
  kPageLength,      // n, or NUL and n (ESC C)
  kCounted,         // nL nH, then nL + 256 nH bytes (ESC K, L, Y, Z)
  kCountedWide,     // m nL nH, then two bytes a column (ESC ^)
  kModeCounted,     // m nL nH, then nL + 256 nH bytes (ESC *)
  kUserCharacters,  // NUL n m, then 12 bytes for each character n..m (ESC &)
  kExtended,        // c nL nH, then nL + 256 nH bytes (ESC ( c)
};

struct EscapeCommand {
  unsigned char command;
  Parameters parameters;
  int count = 0;
};

// The printer's escape commands with the length of what follows them.
// Commands missing here are taken as ESC and one byte.
constexpr std::array kEscapeCommands{
    EscapeCommand{'!', Parameters::kFixed, 1},      EscapeCommand{'$', Parameters::kFixed, 2},
    EscapeCommand{'%', Parameters::kFixed, 1},      EscapeCommand{'&', Parameters::kUserCharacters},
    EscapeCommand{'(', Parameters::kExtended},      EscapeCommand{'*', Parameters::kModeCounted},
    EscapeCommand{'-', Parameters::kFixed, 1},      EscapeCommand{'/', Parameters::kFixed, 1},
    EscapeCommand{'3', Parameters::kFixed, 1},      EscapeCommand{':', Parameters::kFixed, 3},
    EscapeCommand{'?', Parameters::kFixed, 2},      EscapeCommand{'A', Parameters::kFixed, 1},
    EscapeCommand{'B', Parameters::kAscendingList}, EscapeCommand{'C', Parameters::kPageLength},
    EscapeCommand{'D', Parameters::kAscendingList}, EscapeCommand{'I', Parameters::kFixed, 1},
    EscapeCommand{'J', Parameters::kFixed, 1},      EscapeCommand{'K', Parameters::kCounted},
    EscapeCommand{'L', Parameters::kCounted},       EscapeCommand{'N', Parameters::kFixed, 1},
    EscapeCommand{'Q', Parameters::kFixed, 1},      EscapeCommand{'R', Parameters::kFixed, 1},
    EscapeCommand{'S', Parameters::kFixed, 1},      EscapeCommand{'U', Parameters::kFixed, 1},
    EscapeCommand{'W', Parameters::kFixed, 1},      EscapeCommand{'Y', Parameters::kCounted},
    EscapeCommand{'Z', Parameters::kCounted},       EscapeCommand{'\\', Parameters::kFixed, 2},
    EscapeCommand{'^', Parameters::kCountedWide},   EscapeCommand{'a', Parameters::kFixed, 1},
    EscapeCommand{'b', Parameters::kChannelList},   EscapeCommand{'e', Parameters::kFixed, 2},
    EscapeCommand{'f', Parameters::kFixed, 2},      EscapeCommand{'i', Parameters::kFixed, 1},
    EscapeCommand{'j', Parameters::kFixed, 1},      EscapeCommand{'k', Parameters::kFixed, 1},
    EscapeCommand{'l', Parameters::kFixed, 1},      EscapeCommand{'p', Parameters::kFixed, 1},
    EscapeCommand{'r', Parameters::kFixed, 1},      EscapeCommand{'s', Parameters::kFixed, 1},
    EscapeCommand{'t', Parameters::kFixed, 1},      EscapeCommand{'x', Parameters::kFixed, 1},
    EscapeCommand{' ', Parameters::kFixed, 1},      EscapeCommand{25, Parameters::kFixed, 1},
};

std::optional<EscapeCommand> escape_command(unsigned char command) {
  for (const EscapeCommand& known : kEscapeCommands) {
    if (known.command == command) return known;
  }
  return std::nullopt;
}

class PrintHead {
 public:
  explicit PrintHead(int max_pages) : max_pages_(max_pages) {
    stream_.pages.emplace_back();
    reset();
  }

  // Feeds every byte; returns the pages printed.
  PrintedStream run(std::string_view bytes) {
    bytes_ = bytes;
    while (pos_ < bytes_.size() && !stopped_) {
      const unsigned char byte = next();
      if (byte == kEscape) {
        escape();
      } else {
        control_or_character(byte);
      }
    }
    if (!past_last_page_ && stream_.pages.size() > 1 && stream_.pages.back().glyphs.empty()) {
      stream_.pages.pop_back();
    }
    return std::move(stream_);
  }

 private:
  void reset() {
    condensed_ = false;
    spacing_ = kSixthInch;
    tab_stops_.clear();
    for (int column = kDefaultTabEvery; column * kPicaWidth < kLineLength; column += kDefaultTabEvery) {
      tab_stops_.push_back(column * kPicaWidth);
    }
  }

  int width() const { return condensed_ ? kCondensedWidth : kPicaWidth; }

  unsigned char next() { return static_cast<unsigned char>(bytes_[pos_++]); }
  bool more() const { return pos_ < bytes_.size(); }
  void skip(std::size_t count) { pos_ = std::min(bytes_.size(), pos_ + count); }
  std::size_t counted() {
    const std::size_t low = more() ? next() : 0;
    const std::size_t high = more() ? next() : 0;
    return low + 256 * high;
  }

  void control_or_character(unsigned char byte) {
    switch (byte) {
      case kCarriageReturn: x_ = 0; break;
      // The line is printed and the paper moves on; the next character
      // starts at the left margin again.
      case kLineFeed:
      case kVerticalTab: line_feed(); break;
      case kFormFeed: new_page(); break;
      case kTab: tab(); break;
      case kBackspace: x_ = std::max(0, x_ - width()); break;
      case kShiftIn: condensed_ = true; break;
      case kDc2: condensed_ = false; break;
      default:
        if (byte >= 32 && byte != kDelete) print(byte);
        break;
    }
  }

  void escape() {
    if (!more()) return;
    const unsigned char command = next();
    switch (command) {
      case '0': spacing_ = kEighthInch; return;
      case '2': spacing_ = kSixthInch; return;
      case '@': reset(); return;
      case kShiftIn: condensed_ = true; return;
      case 'D': set_tab_stops(); return;
      default: break;
    }
    const std::optional<EscapeCommand> known = escape_command(command);
    if (!known) return;
    switch (known->parameters) {
      case Parameters::kFixed: skip(known->count); break;
      case Parameters::kAscendingList: ascending_list(0); break;
      case Parameters::kChannelList:
        skip(1);
        ascending_list(0);
        break;
      case Parameters::kPageLength:
        if (more() && next() == 0) skip(1);
        break;
      case Parameters::kCounted: skip(counted()); break;
      case Parameters::kCountedWide:
        skip(1);
        skip(2 * counted());
        break;
      case Parameters::kModeCounted:
        skip(1);
        skip(counted());
        break;
      case Parameters::kUserCharacters: {
        skip(1);
        const int first = more() ? next() : 0;
        const int last = more() ? next() : 0;
        if (last >= first) skip(12 * static_cast<std::size_t>(last - first + 1));
        break;
      }
      case Parameters::kExtended:
        skip(1);
        skip(counted());
        break;
    }
  }

  // Values until NUL or one not above the value before it, which ends the
  // list too; at most `limit` are taken, the rest read and dropped.
  std::vector<int> ascending_list(int limit) {
    std::vector<int> values;
    int previous = 0;
    while (more()) {
      const int value = next();
      if (value <= previous) break;
      if (static_cast<int>(values.size()) < limit) values.push_back(value);
      previous = value;
    }
    return values;
  }

  // ESC D: the stops are n columns of the pitch in force now from the left
  // margin, and stay where they are when the pitch changes.
  void set_tab_stops() {
    tab_stops_.clear();
    for (const int column : ascending_list(kMaxTabStops)) tab_stops_.push_back(column * width());
  }

  void tab() {
    const auto stop = std::upper_bound(tab_stops_.begin(), tab_stops_.end(), x_);
    if (stop != tab_stops_.end() && *stop < kLineLength) x_ = *stop;
  }

  void line_feed() {
    x_ = 0;
    y_ += spacing_;
    ++line_;
    if (y_ + spacing_ > kPrintableHeight) new_page();
  }

  void new_page() {
    x_ = 0;
    y_ = 0;
    line_ = 0;
    if (static_cast<int>(stream_.pages.size()) >= max_pages_) {
      // Past the last page allowed: anything more that would reach paper
      // ends the run.
      if (past_last_page_) stop();
      past_last_page_ = true;
      return;
    }
    stream_.pages.emplace_back();
  }

  // A character past the right margin goes to the next line. A blank leaves
  // no mark: it only moves the head.
  void print(unsigned char code) {
    if (x_ + width() > kLineLength) line_feed();
    if (code != kBlank) {
      if (y_ + spacing_ > kPrintableHeight) new_page();
      if (past_last_page_) {
        stop();
        return;
      }
      stream_.pages.back().glyphs.push_back({x_, y_, line_, width(), spacing_, code});
    }
    x_ += width();
  }

  void stop() {
    stream_.cut_short = true;
    stopped_ = true;
  }

  std::string_view bytes_;
  std::size_t pos_ = 0;
  PrintedStream stream_;
  int max_pages_;
  bool past_last_page_ = false;
  bool stopped_ = false;

  int x_ = 0;
  int y_ = 0;
  int line_ = 0;
  bool condensed_ = false;
  int spacing_ = kSixthInch;
  std::vector<int> tab_stops_;  // ascending, in 1/240 inch
};

}  // namespace

PrintedStream emulate_printer(std::string_view bytes, int max_pages) {
  return PrintHead(std::max(1, max_pages)).run(bytes);
}

}  // namespace forkwise
