// A printed page as plain text: one text line for each printed line.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "printview/printed_page.h"

namespace forkwise {

// The page as UTF-8 lines, up to its last printed line, each line ended by a
// newline. A glyph stands in the column of its own pitch (a condensed line
// keeps its condensed columns); one that would fall on a column already taken
// by a glyph to its left moves right to the next free column, and a glyph
// printed over another at the same place replaces it.
std::string page_text(const PrintedPage& page);
void append_page_text(std::string& text, const PrintedPage& page);

// The UTF-8 bytes of every code page 437 code.
class Utf8Codes {
 public:
  static constexpr std::size_t kMostBytes = 4;

  static const Utf8Codes& table();

  // Writes the code's bytes at `out`, which has room for kMostBytes;
  // returns where they end.
  char* put(char* out, unsigned char code) const {
    std::memcpy(out, bytes_[code].data(), kMostBytes);
    return out + sizes_[code];
  }

 private:
  Utf8Codes();

  std::array<std::array<char, kMostBytes>, 256> bytes_{};
  std::array<unsigned char, 256> sizes_{};
};

// The text of one line, built from left to right by the same rule: each
// glyph in the column of its own pitch, or the next free one.
class LineText {
 public:
  // A glyph whose pitch puts it in `column`.
  void put(int column, unsigned char code);
  // Codes side by side from `x` on in the pitch `width`, every one right of
  // the glyphs put so far; a blank leaves no mark.
  void put_run(int x, int width, std::string_view codes);

  // The line so far, without a newline.
  std::string_view text() const { return std::string_view(text_).substr(0, size_); }
  // Starts another line.
  void clear() {
    size_ = 0;
    next_column_ = 0;
  }

 private:
  // Where `bytes` more can be written.
  char* room(std::size_t bytes) {
    if (text_.size() - size_ < bytes) text_.resize(std::max(2 * text_.size(), size_ + bytes));
    return text_.data() + size_;
  }

  std::string text_;  // the line in the first size_ bytes, then room to write
  std::size_t size_ = 0;
  int next_column_ = 0;  // the first column not written yet
  const Utf8Codes& utf8_ = Utf8Codes::table();
};

// Appends the text of one line's glyphs, in the order they were printed.
void append_line_text(std::string& text, const PlacedGlyph* first, const PlacedGlyph* last);

// What stands between the text of two pages.
inline constexpr std::string_view kPageBreakText = "\f\n";

// Every page, with a line holding only a form feed between two pages.
std::string pages_text(const std::vector<PrintedPage>& pages);

}  // namespace forkwise
