#include "helpviewer/help_frame.h"

#include <string>

namespace forkwise {

namespace {

constexpr int kTop = 1;
constexpr int kBottom = 25;
constexpr int kRight = 79;

constexpr char kHorizontal = '\xCD';  // ═
constexpr char kVertical = '\xBA';    // ║

struct Corner {
  int row;
  int column;
  char code;
};
constexpr Corner kCorners[] = {
    {kTop, 1, '\xC9'},          // ╔
    {kTop, kRight, '\xBB'},     // ╗
    {kBottom, 1, '\xC8'},       // ╚
    {kBottom, kRight, '\xBC'},  // ╝
};

}  // namespace

void draw_help_frame(Console& console) {
  const std::string edge(kRight, kHorizontal);
  for (const int row : {kTop, kBottom}) {
    console.locate(row, 1);
    console.print_text(edge);
  }
  for (int row = kTop; row < kBottom; ++row) {
    for (const int column : {1, kRight}) {
      console.locate(row, column);
      console.print_text(std::string(1, kVertical));
    }
  }
  for (const auto& corner : kCorners) {
    console.locate(corner.row, corner.column);
    console.print_text(std::string(1, corner.code));
  }
}

}  // namespace forkwise
