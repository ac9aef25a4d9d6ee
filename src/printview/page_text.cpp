#include "printview/page_text.h"

#include <algorithm>
#include <map>

#include "text/cp437.h"

namespace forkwise {

namespace {

// The glyphs of one line in print order, as code page 437 text by column.
std::string line_text(std::vector<PlacedGlyph> glyphs) {
  std::stable_sort(glyphs.begin(), glyphs.end(),
                   [](const PlacedGlyph& a, const PlacedGlyph& b) { return a.x < b.x; });
  std::vector<unsigned char> columns;
  int previous_x = -1;
  int previous_column = -1;
  for (const PlacedGlyph& glyph : glyphs) {
    int column = previous_column;
    if (glyph.x != previous_x) {
      column = std::max((glyph.x + glyph.width / 2) / glyph.width, previous_column + 1);
    }
    if (static_cast<int>(columns.size()) <= column) columns.resize(column + 1, ' ');
    columns[column] = glyph.code;
    previous_x = glyph.x;
    previous_column = column;
  }
  std::string text;
  for (const unsigned char code : columns) append_utf8(text, kCp437ToUnicode[code]);
  return text;
}

}  // namespace

std::string page_text(const PrintedPage& page) {
  std::map<int, std::vector<PlacedGlyph>> lines;
  for (const PlacedGlyph& glyph : page.glyphs) lines[glyph.line].push_back(glyph);
  std::string text;
  int next_line = 0;
  for (const auto& [line, glyphs] : lines) {
    text.append(line - next_line, '\n');
    text += line_text(glyphs);
    text += '\n';
    next_line = line + 1;
  }
  return text;
}

std::string pages_text(const std::vector<PrintedPage>& pages) {
  std::string text;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) text += "\f\n";
    text += page_text(pages[i]);
  }
  return text;
}

}  // namespace forkwise
