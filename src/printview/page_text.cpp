#include "printview/page_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "text/cp437.h"

namespace forkwise {

Utf8Codes::Utf8Codes() {
  for (int code = 0; code < 256; ++code) {
    std::string bytes;
    append_utf8(bytes, kCp437ToUnicode[code]);
    sizes_[code] = static_cast<unsigned char>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), bytes_[code].begin());
  }
}

const Utf8Codes& Utf8Codes::table() {
  static const Utf8Codes codes;
  return codes;
}

namespace {

// The column a glyph's pitch puts its left edge in, the nearest one.
int column_of(int x, int width) {
  // The two pitches by constants, which the compiler divides by quickly.
  if (width == kPicaWidth) return (x + kPicaWidth / 2) / kPicaWidth;
  if (width == kCondensedWidth) return (x + kCondensedWidth / 2) / kCondensedWidth;
  return (x + width / 2) / width;
}

// True when the eight bytes at `bytes` are all printable ASCII, blank to '~'.
bool all_printable_ascii(const char* bytes) {
  constexpr std::uint64_t kEach = 0x0101010101010101;
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, 8);
  // Below a blank, a byte borrows into its high bit when a blank is taken
  // from it; a DEL does so when one more is added to it.
  const std::uint64_t below_blank = (word - kEach * ' ') & ~word;
  const std::uint64_t delete_or_above = word + kEach;
  return ((word | below_blank | delete_or_above) & kHighBits) == 0;
}

bool left_to_right(const PlacedGlyph& a, const PlacedGlyph& b) { return a.x < b.x; }
bool top_to_bottom(const PlacedGlyph& a, const PlacedGlyph& b) { return a.line < b.line; }

}  // namespace

void LineText::put(int column, unsigned char code) {
  column = std::max(column, next_column_);
  const auto blanks = static_cast<std::size_t>(column - next_column_);
  char* out = std::fill_n(room(blanks + Utf8Codes::kMostBytes), blanks, ' ');
  size_ = static_cast<std::size_t>(utf8_.put(out, code) - text_.data());
  next_column_ = column + 1;
}

void LineText::put_run(int x, int width, std::string_view codes) {
  const int first_column = column_of(x, width);
  std::size_t i = 0;
  // Glyphs pushed right by the ones before them, one by one.
  for (; i < codes.size(); ++i) {
    if (codes[i] == ' ') continue;
    const int column = first_column + static_cast<int>(i);
    if (column >= next_column_) break;
    put(column, static_cast<unsigned char>(codes[i]));
  }
  // The rest stand each in its own column: the codes themselves, up to the
  // last mark, a blank for a blank.
  const std::size_t end = codes.find_last_not_of(' ') + 1;
  if (i >= end) return;
  const auto blanks = static_cast<std::size_t>(first_column + static_cast<int>(i) - next_column_);
  char* out = std::fill_n(room(blanks + (end - i) * Utf8Codes::kMostBytes), blanks, ' ');
  // Eight codes at a time: printable ASCII is its own UTF-8.
  while (i < end) {
    if (i + 8 <= end && all_printable_ascii(codes.data() + i)) {
      std::memcpy(out, codes.data() + i, 8);
      out += 8;
      i += 8;
      continue;
    }
    for (const std::size_t stop = std::min(end, i + 8); i < stop; ++i) {
      out = utf8_.put(out, static_cast<unsigned char>(codes[i]));
    }
  }
  size_ = static_cast<std::size_t>(out - text_.data());
  next_column_ = first_column + static_cast<int>(end);
}

void append_line_text(std::string& text, const PlacedGlyph* first, const PlacedGlyph* last) {
  std::vector<PlacedGlyph> sorted;
  if (!std::is_sorted(first, last, left_to_right)) {
    sorted.assign(first, last);
    std::stable_sort(sorted.begin(), sorted.end(), left_to_right);
    first = sorted.data();
    last = first + sorted.size();
  }
  LineText line;
  for (const PlacedGlyph* glyph = first; glyph != last;) {
    // Glyphs at one place share the first one's column; the last printed shows.
    const PlacedGlyph* shown = glyph;
    while (shown + 1 != last && shown[1].x == glyph->x) ++shown;
    line.put(column_of(glyph->x, glyph->width), shown->code);
    glyph = shown + 1;
  }
  text += line.text();
}

void append_page_text(std::string& text, const PrintedPage& page) {
  std::vector<PlacedGlyph> by_line;
  const std::vector<PlacedGlyph>* glyphs = &page.glyphs;
  if (!std::is_sorted(page.glyphs.begin(), page.glyphs.end(), top_to_bottom)) {
    by_line = page.glyphs;
    std::stable_sort(by_line.begin(), by_line.end(), top_to_bottom);
    glyphs = &by_line;
  }
  int next_line = 0;
  const PlacedGlyph* end = glyphs->data() + glyphs->size();
  for (const PlacedGlyph* start = glyphs->data(); start != end;) {
    const PlacedGlyph* stop = start;
    while (stop != end && stop->line == start->line) ++stop;
    text.append(static_cast<std::size_t>(start->line - next_line), '\n');
    append_line_text(text, start, stop);
    text += '\n';
    next_line = start->line + 1;
    start = stop;
  }
}

std::string page_text(const PrintedPage& page) {
  std::string text;
  append_page_text(text, page);
  return text;
}

std::string pages_text(const std::vector<PrintedPage>& pages) {
  std::string text;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) text += kPageBreakText;
    append_page_text(text, pages[i]);
  }
  return text;
}

}  // namespace forkwise
