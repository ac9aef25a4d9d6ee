#include "console/double_frame.h"

#include <string>

namespace forkwise {

namespace {

constexpr char kHorizontal = '\xCD';  // ═
constexpr char kVertical = '\xBA';    // ║
constexpr char kTopLeft = '\xC9';     // ╔
constexpr char kTopRight = '\xBB';    // ╗
constexpr char kBottomLeft = '\xC8';  // ╚
constexpr char kBottomRight = '\xBC';  // ╝

void put(Console& console, int row, int column, char code) {
  console.locate(row, column);
  console.print_text(std::string(1, code));
}

}  // namespace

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
  put(console, top, 1, kTopLeft);
  put(console, top, right, kTopRight);
  put(console, bottom, 1, kBottomLeft);
  put(console, bottom, right, kBottomRight);
}

}  // namespace forkwise
