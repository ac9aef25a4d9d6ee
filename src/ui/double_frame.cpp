/*
 * Makes double-line boxes in two ways: as strings for a caller to print, or drawn straight onto
 * the console. The strings hold one code page 437 byte per cell, and top, text and bottom lines
 * share one width so that their bars line up.
 */
#include "ui/double_frame.h"

#include <string>

#include "ui/box_chars.h"

namespace forkwise {

namespace {

void put(Console& console, int row, int column, char code) {
  console.locate(row, column);
  console.print_text(std::string(1, code));
}

std::string edge_line(char left, char right, std::size_t inside) {
  return std::string{' ', left} + std::string(inside, kDoubleHorizontal) + right;
}

}  // namespace

std::string box_top_line(std::size_t inside) { return edge_line(kDoubleTopLeft, kDoubleTopRight, inside); }

std::string box_bottom_line(std::size_t inside) {
  return edge_line(kDoubleBottomLeft, kDoubleBottomRight, inside);
}

std::string box_text_line(std::string_view text, std::size_t inside) {
  std::string row{' ', kDoubleVertical, ' '};
  // The blank after the bar takes one inside cell, so 76 leaves 75 for text; the test for 0 keeps
  // the unsigned subtraction from wrapping.
  row += text.substr(0, inside > 0 ? inside - 1 : 0);
  row.resize(inside + 2, ' ');
  return row + kDoubleVertical;
}

void draw_double_frame(Console& console, int top, int bottom, int right) {
  const std::string edge(static_cast<std::size_t>(right), kDoubleHorizontal);
  for (const int row : {top, bottom}) {
    console.locate(row, 1);
    console.print_text(edge);
  }
  for (int row = top; row < bottom; ++row) {
    put(console, row, 1, kDoubleVertical);
    put(console, row, right, kDoubleVertical);
  }
  // Corners go last, because the edges and sides have already written bars into these cells.
  put(console, top, 1, kDoubleTopLeft);
  put(console, top, right, kDoubleTopRight);
  put(console, bottom, 1, kDoubleBottomLeft);
  put(console, bottom, right, kDoubleBottomRight);
}

}  // namespace forkwise
