#include "printview/printer_emulation.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "printview/page_text.h"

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

// The same commands by their byte.
constexpr auto kEscapeCommandsByByte = [] {
  std::array<std::optional<EscapeCommand>, 256> by_byte{};
  for (const EscapeCommand& known : kEscapeCommands) by_byte[known.command] = known;
  return by_byte;
}();

std::optional<EscapeCommand> escape_command(unsigned char command) { return kEscapeCommandsByByte[command]; }

// The page being printed. A place printed over and over keeps its first
// mark (the one its column is read from) and the last few different ones, so
// that a page holds no more than its places can show however many times
// the head strikes them.
//
// A line printed left to right, as most are, has one mark a place; its
// places are looked up only once the head comes back over them.
class PageInProgress {
 public:
  PageInProgress() : places_(kLineLength) {}

  const PrintedPage& page() {
    if (reordered_) put_in_print_order();
    return page_;
  }
  bool empty() const { return page_.glyphs.empty(); }

  // A glyph: its left edge, top, line, pitch, line spacing and code.
  void print(int x, int y, int line, int width, int height, unsigned char code) {
    if (!line_has_places_ && x >= line_reach_) {
      line_reach_ = x + 1;
      append({x, y, line, width, height, code});
      return;
    }
    print_over({x, y, line, width, height, code});
  }

  // The characters of `codes` side by side from `x` on, one `width` apart
  // (blanks leave no mark).
  void print_run(int x, int y, int line, int width, int height, std::string_view codes) {
    if (line_has_places_ || x < line_reach_) {
      for (const char code : codes) {
        if (code != ' ') print_over({x, y, line, width, height, static_cast<unsigned char>(code)});
        x += width;
      }
      return;
    }
    // Every place from here on is still free: each mark is a new glyph.
    int last = -1;
    for (const char code : codes) {
      if (code != ' ') {
        page_.glyphs.push_back({x, y, line, width, height, static_cast<unsigned char>(code)});
        last = x;
      }
      x += width;
    }
    line_reach_ = std::max(line_reach_, last + 1);
    if (ordered_) {
      while (printed_at_.size() < page_.glyphs.size()) printed_at_.push_back(++clock_);
    }
  }

  // The head is on a new line: no place of it is printed yet.
  void next_line() {
    ++line_;
    line_start_ = page_.glyphs.size();
    line_reach_ = 0;
    line_has_places_ = false;
  }

  void clear() {
    page_.glyphs.clear();
    printed_at_.clear();
    ordered_ = false;
    reordered_ = false;
    next_line();
  }

 private:
  struct Place {
    std::uint64_t line = 0;  // the line its marks are on
    int count = 0;
    std::array<std::size_t, kMarksPerPlace> marks{};  // in the page's glyphs
  };

  void append(const PlacedGlyph& glyph) {
    page_.glyphs.push_back(glyph);
    if (ordered_) printed_at_.push_back(++clock_);
  }

  // From here on every glyph of the page knows when it was last printed.
  void start_ordering() {
    if (ordered_) return;
    ordered_ = true;
    printed_at_.resize(page_.glyphs.size());
    for (std::size_t i = 0; i < printed_at_.size(); ++i) printed_at_[i] = i;
    clock_ = printed_at_.size();
  }

  // The places of the line so far: one mark each, left to right.
  void index_line() {
    line_has_places_ = true;
    for (std::size_t i = line_start_; i < page_.glyphs.size(); ++i) {
      Place& place = places_[static_cast<std::size_t>(page_.glyphs[i].x)];
      place.line = line_;
      place.count = 1;
      place.marks[0] = i;
    }
  }

  // A glyph at or left of one printed on its line already: the rare case,
  // kept out of the way of the common one.
  [[gnu::noinline]] void print_over(const PlacedGlyph& glyph) {
    if (!line_has_places_) index_line();
    print_on_place(glyph);
  }

  void print_on_place(const PlacedGlyph& glyph) {
    Place& place = places_[static_cast<std::size_t>(glyph.x)];
    if (place.line != line_) {
      place.line = line_;
      place.count = 0;
    }
    start_ordering();
    // Marks after the first are kept in the order they were last printed.
    for (int i = 1; i < place.count; ++i) {
      const PlacedGlyph& mark = page_.glyphs[place.marks[i]];
      if (mark.code == glyph.code && mark.width == glyph.width && mark.height == glyph.height) {
        printed_at_[place.marks[i]] = ++clock_;
        reordered_ = true;
        return;
      }
    }
    if (place.count < kMarksPerPlace) {
      place.marks[place.count++] = page_.glyphs.size();
      append(glyph);
      return;
    }
    // Full: the mark printed longest ago, after the first, gives way.
    int oldest = 1;
    for (int i = 2; i < place.count; ++i) {
      if (printed_at_[place.marks[i]] < printed_at_[place.marks[oldest]]) oldest = i;
    }
    page_.glyphs[place.marks[oldest]] = glyph;
    printed_at_[place.marks[oldest]] = ++clock_;
    reordered_ = true;
  }

  void put_in_print_order() {
    std::vector<std::size_t> order(page_.glyphs.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return printed_at_[a] < printed_at_[b]; });
    std::vector<PlacedGlyph> glyphs;
    glyphs.reserve(order.size());
    for (const std::size_t i : order) glyphs.push_back(page_.glyphs[i]);
    page_.glyphs = std::move(glyphs);
    std::sort(printed_at_.begin(), printed_at_.end());
    // The places now point at the wrong glyphs: only a new line may follow.
    next_line();
    reordered_ = false;
  }

  PrintedPage page_;
  std::vector<std::uint64_t> printed_at_;  // by glyph, once ordered_: when it was last printed
  std::vector<Place> places_;              // by the left edge on the line
  std::uint64_t line_ = 1;
  std::uint64_t clock_ = 0;
  std::size_t line_start_ = 0;  // the first glyph of the line
  int line_reach_ = 0;          // past the leftmost place still free on the line, printing on
  bool line_has_places_ = false;
  bool ordered_ = false;
  bool reordered_ = false;
};

// The page being printed as text only, without placing glyphs where it
// need not: a line printed left to right, as most are, is kept as its runs
// of codes and written straight into the text; a line the head comes back
// over is printed as a page is, glyph by glyph, and read back once done.
class TextInProgress {
 public:
  // The text of the page, as page_text reads it.
  std::string_view page() {
    end_line();
    return text_;
  }
  bool empty() const { return !printed_; }

  void print(int x, int y, int line, int width, int height, unsigned char code) {
    const char byte = static_cast<char>(code);
    print_run(x, y, line, width, height, std::string_view(&byte, 1));
  }

  void print_run(int x, int y, int line, int width, int height, std::string_view codes) {
    if (struck_over_) {
      glyphs_.print_run(x, y, line, width, height, codes);
      return;
    }
    // Blanks at either end leave no mark.
    const std::size_t first = codes.find_first_not_of(' ');
    if (first == std::string_view::npos) return;
    codes = codes.substr(first, codes.find_last_not_of(' ') + 1 - first);
    x += width * static_cast<int>(first);
    printed_ = true;
    line_ = line;
    if (x >= line_reach_) {
      runs_.push_back({x, y, width, height, line_codes_.size(), codes.size()});
      line_codes_.append(codes);
      line_reach_ = x + width * static_cast<int>(codes.size() - 1) + 1;
      return;
    }
    // The head came back: the line goes on glyph by glyph.
    struck_over_ = true;
    for (const Run& run : runs_) glyphs_.print_run(run.x, run.y, line_, run.width, run.height, codes_of(run));
    glyphs_.print_run(x, y, line, width, height, codes);
  }

  void next_line() { end_line(); }

  void clear() {
    end_line();
    text_.clear();
    next_text_line_ = 0;
    printed_ = false;
  }

 private:
  struct Run {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::size_t start = 0;  // in line_codes_
    std::size_t size = 0;
  };

  std::string_view codes_of(const Run& run) const {
    return std::string_view(line_codes_).substr(run.start, run.size);
  }

  // The line printed so far goes into the text.
  void end_line() {
    if (runs_.empty() && !struck_over_) return;
    text_.append(static_cast<std::size_t>(line_ - next_text_line_), '\n');
    if (struck_over_) {
      const std::vector<PlacedGlyph>& glyphs = glyphs_.page().glyphs;
      append_line_text(text_, glyphs.data(), glyphs.data() + glyphs.size());
      glyphs_.clear();
    } else {
      line_text_.clear();
      for (const Run& run : runs_) line_text_.put_run(run.x, run.width, codes_of(run));
      text_ += line_text_.text();
    }
    text_ += '\n';
    next_text_line_ = line_ + 1;
    runs_.clear();
    line_codes_.clear();
    line_reach_ = 0;
    struck_over_ = false;
  }

  std::string text_;  // of the lines done
  int next_text_line_ = 0;
  bool printed_ = false;  // anything on the page
  int line_ = 0;          // the line in progress
  std::vector<Run> runs_;
  std::string line_codes_;
  int line_reach_ = 0;        // past the rightmost mark of the runs
  bool struck_over_ = false;  // the line is in glyphs_ from now on
  PageInProgress glyphs_;
  LineText line_text_;
};

template <class Page, class Handler>
class PrintHead {
 public:
  PrintHead(ByteSource& source, const Handler& handler, int max_pages)
      : source_(source), handler_(handler), max_pages_(max_pages), buffer_(kReadSize) {
    reset();
  }

  // Feeds every byte, handing on each page as it is done.
  PrintSummary run() {
    while (!stopped_ && more()) {
      if (prints(static_cast<unsigned char>(buffer_[pos_])) && print_on_along_the_line()) continue;
      const unsigned char byte = next();
      if (byte == kEscape) {
        escape();
      } else if (prints(byte)) {
        // At the right margin or the end of the page.
        print(byte);
      } else {
        control_or_character(byte);
      }
    }
    // The page in progress counts if anything is on it, or if it is the
    // only one; past the last page it is already handed on.
    if (!stopped_ && !past_last_page_ && (!page_.empty() || summary_.pages == 0)) hand_on();
    return summary_;
  }

 private:
  static constexpr std::size_t kReadSize = 64 * 1024;

  void reset() {
    condensed_ = false;
    spacing_ = kSixthInch;
    tab_stops_.clear();
    for (int column = kDefaultTabEvery; column * kPicaWidth < kLineLength; column += kDefaultTabEvery) {
      tab_stops_.push_back(column * kPicaWidth);
    }
  }

  int width() const { return condensed_ ? kCondensedWidth : kPicaWidth; }

  bool more() {
    if (pos_ < end_) return true;
    if (at_end_) return false;
    end_ = source_.read(buffer_.data(), buffer_.size());
    pos_ = 0;
    at_end_ = end_ == 0;
    return !at_end_;
  }
  // Only after more() said there is one.
  unsigned char next() { return static_cast<unsigned char>(buffer_[pos_++]); }
  void skip(std::size_t count) {
    while (count > 0 && more()) {
      const std::size_t step = std::min(count, end_ - pos_);
      pos_ += step;
      count -= step;
    }
  }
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
        if (prints(byte)) print(byte);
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
    page_.next_line();
    if (y_ + spacing_ > kPrintableHeight) new_page();
  }

  void new_page() {
    x_ = 0;
    y_ = 0;
    line_ = 0;
    if (past_last_page_) {
      // Past the last page allowed: anything more that would reach paper
      // ends the run.
      stop(true);
      return;
    }
    hand_on();
    if (summary_.pages >= max_pages_) past_last_page_ = true;
  }

  void hand_on() {
    ++summary_.pages;
    if (!handler_(page_.page())) stop(false);
    page_.clear();
  }

  static bool prints(unsigned char byte) { return byte >= kBlank && byte != kDelete; }

  // Where the bytes of the buffer from `pos` that print end, at `stop` at
  // the latest. Eight bytes are looked at together while none of them is a
  // control code (below a blank) or DEL.
  std::size_t printable_up_to(std::size_t pos, std::size_t stop) const {
    constexpr std::uint64_t kEach = 0x0101010101010101;
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    for (; pos + 8 <= stop; pos += 8) {
      std::uint64_t bytes = 0;
      std::memcpy(&bytes, buffer_.data() + pos, 8);
      // A byte below a blank borrows into its high bit when a blank is taken
      // from it; a DEL becomes zero and does so when one is.
      const std::uint64_t deletes = bytes ^ (kEach * kDelete);
      const std::uint64_t below_blank = (bytes - kEach * kBlank) & ~bytes & kHighBits;
      const std::uint64_t is_delete = (deletes - kEach) & ~deletes & kHighBits;
      if ((below_blank | is_delete) != 0) {
        // The lowest byte marked is the first that does not print (a
        // borrow only marks bytes above it too).
        if constexpr (std::endian::native == std::endian::little) {
          return pos + static_cast<std::size_t>(std::countr_zero(below_blank | is_delete) / 8);
        }
        break;
      }
    }
    while (pos < stop && prints(static_cast<unsigned char>(buffer_[pos]))) ++pos;
    return pos;
  }

  // The characters that follow in the buffer while they fit on the line: most
  // of a stream, taken as one run without the checks of a line or page ending.
  // False when there are none.
  bool print_on_along_the_line() {
    if (y_ + spacing_ > kPrintableHeight || past_last_page_ || stopped_) return false;
    const int pitch = width();
    // The two pitches by constants, which the compiler divides by quickly.
    const int room = std::max(0, kLineLength - x_);
    const auto fit = static_cast<std::size_t>(condensed_ ? room / kCondensedWidth : room / kPicaWidth);
    const std::size_t stop = pos_ + std::min(fit, end_ - pos_);
    const std::size_t pos = printable_up_to(pos_, stop);
    if (pos == pos_) return false;
    page_.print_run(x_, y_, line_, pitch, spacing_, std::string_view(buffer_.data() + pos_, pos - pos_));
    x_ += pitch * static_cast<int>(pos - pos_);
    pos_ = pos;
    return true;
  }

  // A character past the right margin goes to the next line. A blank leaves
  // no mark: it only moves the head.
  void print(unsigned char code) {
    if (x_ + width() > kLineLength) line_feed();
    if (code != kBlank) {
      if (y_ + spacing_ > kPrintableHeight) new_page();
      if (past_last_page_) {
        stop(true);
        return;
      }
      page_.print(x_, y_, line_, width(), spacing_, code);
    }
    x_ += width();
  }

  void stop(bool cut_short) {
    if (cut_short) summary_.cut_short = true;
    stopped_ = true;
  }

  ByteSource& source_;
  const Handler& handler_;
  int max_pages_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool at_end_ = false;
  Page page_;
  PrintSummary summary_;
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

std::size_t BytesInMemory::read(char* buffer, std::size_t size) {
  const std::size_t count = std::min(size, bytes_.size());
  std::copy_n(bytes_.data(), count, buffer);
  bytes_.remove_prefix(count);
  return count;
}

PrintSummary print_pages(ByteSource& source, const PageHandler& handler, int max_pages) {
  return PrintHead<PageInProgress, PageHandler>(source, handler, std::max(1, max_pages)).run();
}

PrintSummary print_pages_as_text(ByteSource& source, const PageTextHandler& handler, int max_pages) {
  return PrintHead<TextInProgress, PageTextHandler>(source, handler, std::max(1, max_pages)).run();
}

PrintedStream emulate_printer(std::string_view bytes, int max_pages) {
  BytesInMemory source(bytes);
  PrintedStream printed;
  const PageHandler keep = [&](const PrintedPage& page) {
    printed.pages.push_back(page);
    return true;
  };
  printed.cut_short = print_pages(source, keep, max_pages).cut_short;
  return printed;
}

}  // namespace forkwise
