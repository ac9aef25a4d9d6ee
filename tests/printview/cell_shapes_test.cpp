// Box lines reach the edges of their cell where the neighbour's lines begin.
#include "printview/cell_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace forkwise {
namespace {

enum class Edge { kTop, kBottom, kLeft, kRight };

// Where the strokes of a code cross one edge of its cell, along that edge,
// measured from the middle of the edge.
std::vector<double> crossings(unsigned char code, Edge edge, double width, double height) {
  std::vector<double> at;
  for (const Stroke& s : box_strokes(code, width, height)) {
    const bool vertical = s.x0 == s.x1;
    for (const auto& [x, y] : {std::pair{s.x0, s.y0}, std::pair{s.x1, s.y1}}) {
      if (vertical && edge == Edge::kTop && y == 0) at.push_back(x - width / 2);
      if (vertical && edge == Edge::kBottom && y == height) at.push_back(x - width / 2);
      if (!vertical && edge == Edge::kLeft && x == 0) at.push_back(y - height / 2);
      if (!vertical && edge == Edge::kRight && x == width) at.push_back(y - height / 2);
    }
  }
  std::sort(at.begin(), at.end());
  return at;
}

bool same(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](double x, double y) { return std::abs(x - y) < 1e-9; });
}

// Every stroke stays inside the cell, and a line leaving it does so in the
// middle (single) or at the middle and the double offset (double), so that
// it meets the same line of the next cell at either pitch and line spacing.
TEST(CellShapes, BoxLinesLeaveTheCellWhereTheNextCellTakesThemUp) {
  const std::vector<double> none;
  const std::vector<double> single{0};
  const std::vector<double> twin{-kDoubleLineOffset, kDoubleLineOffset};
  for (const auto& [width, height] : {std::pair{7.2, 12.0}, std::pair{4.2, 9.0}}) {
    for (int code = 179; code <= 218; ++code) {
      for (const Edge edge : {Edge::kTop, Edge::kBottom, Edge::kLeft, Edge::kRight}) {
        const auto at = crossings(static_cast<unsigned char>(code), edge, width, height);
        EXPECT_TRUE(same(at, none) || same(at, single) || same(at, twin))
            << "code " << code << " edge " << int(edge);
      }
      for (const Stroke& s : box_strokes(static_cast<unsigned char>(code), width, height)) {
        for (const double x : {s.x0, s.x1}) EXPECT_TRUE(x >= 0 && x <= width) << code;
        for (const double y : {s.y0, s.y1}) EXPECT_TRUE(y >= 0 && y <= height) << code;
      }
    }
  }
}

TEST(CellShapes, ShadesAndBlocksAreFillsAndNothingElseIs) {
  EXPECT_EQ(cell_fill(176, 8, 12)->ink, 0.25);
  EXPECT_EQ(cell_fill(178, 8, 12)->ink, 0.75);
  const CellFill lower = *cell_fill(220, 8, 12);
  EXPECT_EQ((std::vector<double>{lower.x, lower.y, lower.width, lower.height}),
            (std::vector<double>{0, 6, 8, 6}));
  for (const int code : {65, 175, 179, 218, 224, 254}) EXPECT_FALSE(cell_fill(code, 8, 12)) << code;
  EXPECT_TRUE(box_strokes(65, 8, 12).empty());
}

}  // namespace
}  // namespace forkwise
