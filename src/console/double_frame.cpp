/*
 * Makes double-line boxes in two ways: as separate text lines for a caller to place, or drawn
 * straight onto the console at given rows. Both use the same single-byte frame codes.
 */
#include "console/double_frame.h"

#include <string>

namespace forkwise {

namespace {

constexpr char kHorizontal = '\xCD';   // ═
constexpr char kVertical = '\xBA';     // ║
constexpr char kTopLeft = '\xC9';      // ╔
constexpr char kTopRight = '\xBB';     // ╗
constexpr char kBottomLeft = '\xC8';   // ╚
constexpr char kBottomRight = '\xBC';  // ╝

void put(Console& console, int row, int column, char code) {
  console.locate(row, column);
  console.print_text(std::string(1, code));
}

std::string edge_line(char left, char right, std::size_t inside) {
  return std::string{' ', left} + std::string(inside, kHorizontal) + right;
}

}  // namespace

std::string box_top_line(std::size_t inside) { return edge_line(kTopLeft, kTopRight, inside); }

std::string box_bottom_line(std::size_t inside) { return edge_line(kBottomLeft, kBottomRight, inside); }

std::string box_text_line(std::string_view text, std::size_t inside) {
  // Every box line is `inside` + 3 characters wide, so the right edges align. With `inside` 10,
  // the text is cut to 9, the row is padded to 12 and the bar makes 13, as in the top line: a
  // blank, two corners and 10 bars.
  std::string row{' ', kVertical, ' '};
  row += text.substr(0, inside > 0 ? inside - 1 : 0);
  row.resize(inside + 2, ' ');
  return row + kVertical;
}

void draw_double_frame(Console& console, int top, int bottom, int right) {
  const std::string edge(static_cast<std::size_t>(right), kHorizontal);
  for (const int row : {top, bottom}) {
    console.locate(row, 1);
    console.print_text(edge);
  }
  for (int row = top; row < bottom; ++row) {
    put(console, row, 1, kVertical);
    put(console, row, right, kVertical);
  }
  // The corners come last because the edges and sides have already written over these four cells.
  put(console, top, 1, kTopLeft);
  put(console, top, right, kTopRight);
  put(console, bottom, 1, kBottomLeft);
  put(console, bottom, right, kBottomRight);
}

}  // namespace forkwise
