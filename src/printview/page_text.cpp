#include "printview/page_text.h"

#include <algorithm>
#include <array>

#include "text/cp437.h"

namespace forkwise {

namespace {

// The UTF-8 bytes of every code page 437 code.
class Utf8Codes {
 public:
  Utf8Codes() {
    for (int code = 0; code < 256; ++code) {
      std::string bytes;
      append_utf8(bytes, kCp437ToUnicode[code]);
      sizes_[code] = static_cast<unsigned char>(bytes.size());
      std::copy(bytes.begin(), bytes.end(), bytes_[code].begin());
    }
  }
  // Writes the code's bytes at `out`; returns where they end.
  char* put(char* out, unsigned char code) const {
    if (code >= ' ' && code < 127) {
      *out = static_cast<char>(code);
      return out + 1;
    }
    const std::array<char, 4>& bytes = bytes_[code];
    out[0] = bytes[0];
    out[1] = bytes[1];
    out[2] = bytes[2];
    out[3] = bytes[3];
    return out + sizes_[code];
  }
  static constexpr std::size_t kMostBytes = 4;

 private:
  std::array<std::array<char, 4>, 256> bytes_{};
  std::array<unsigned char, 256> sizes_{};
};

const Utf8Codes& utf8_codes() {
  static const Utf8Codes codes;
  return codes;
}

// The column a glyph's pitch puts its left edge in, the nearest one.
int column_of(const PlacedGlyph& glyph) {
  // The two pitches by constants, which the compiler divides by quickly.
  if (glyph.width == kPicaWidth) return (glyph.x + kPicaWidth / 2) / kPicaWidth;
  if (glyph.width == kCondensedWidth) return (glyph.x + kCondensedWidth / 2) / kCondensedWidth;
  return (glyph.x + glyph.width / 2) / glyph.width;
}

bool left_to_right(const PlacedGlyph& a, const PlacedGlyph& b) { return a.x < b.x; }
bool top_to_bottom(const PlacedGlyph& a, const PlacedGlyph& b) { return a.line < b.line; }

// Appends the glyphs of one line as code page 437 text by column, blanks
// between them. `sorted` and `room` are space to work in.
void append_line(std::string& text, const PlacedGlyph* first, const PlacedGlyph* last,
                 std::vector<PlacedGlyph>& sorted, std::vector<char>& room) {
  bool in_order = true;
  int narrowest = first->width;
  for (const PlacedGlyph* glyph = first + 1; glyph != last; ++glyph) {
    in_order = in_order && glyph[-1].x <= glyph->x;
    narrowest = std::min(narrowest, glyph->width);
  }
  if (!in_order) {
    sorted.assign(first, last);
    std::stable_sort(sorted.begin(), sorted.end(), left_to_right);
    first = sorted.data();
    last = first + sorted.size();
  }
  // No column is right of the last glyph's column in the narrowest pitch
  // by more than a column for each glyph.
  const auto count = static_cast<std::size_t>(last - first);
  const auto most_columns =
      count + static_cast<std::size_t>(std::max(0, (last[-1].x + narrowest / 2) / narrowest)) + 1;
  if (room.size() < most_columns * Utf8Codes::kMostBytes) room.resize(most_columns * Utf8Codes::kMostBytes);

  const Utf8Codes& utf8 = utf8_codes();
  char* out = room.data();
  int next_column = 0;  // the first column not written yet
  int previous_column = -1;
  for (const PlacedGlyph* glyph = first; glyph != last;) {
    // Glyphs at one place share the first one's column; the last printed shows.
    const PlacedGlyph* shown = glyph;
    while (shown + 1 != last && shown[1].x == glyph->x) ++shown;
    const int column = std::max(column_of(*glyph), previous_column + 1);
    out = std::fill_n(out, column - next_column, ' ');
    out = utf8.put(out, shown->code);
    next_column = column + 1;
    previous_column = column;
    glyph = shown + 1;
  }
  text.append(room.data(), static_cast<std::size_t>(out - room.data()));
}

}  // namespace

void append_page_text(std::string& text, const PrintedPage& page) {
  std::vector<PlacedGlyph> by_line;
  const std::vector<PlacedGlyph>* glyphs = &page.glyphs;
  if (!std::is_sorted(page.glyphs.begin(), page.glyphs.end(), top_to_bottom)) {
    by_line = page.glyphs;
    std::stable_sort(by_line.begin(), by_line.end(), top_to_bottom);
    glyphs = &by_line;
  }
  std::vector<PlacedGlyph> sorted;
  std::vector<char> room;
  int next_line = 0;
  const PlacedGlyph* end = glyphs->data() + glyphs->size();
  for (const PlacedGlyph* start = glyphs->data(); start != end;) {
    const PlacedGlyph* stop = start;
    while (stop != end && stop->line == start->line) ++stop;
    text.append(static_cast<std::size_t>(start->line - next_line), '\n');
    append_line(text, start, stop, sorted, room);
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
