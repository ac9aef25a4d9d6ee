// Box lines: the strokes of each character, and where they leave the cell
// for the neighbour's lines to take them up.
#include "printview/cell_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "text/cp437.h"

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

// Each box character's strokes sampled on a grid across its cell, '#' where
// there is ink. The columns are the left edge, then 1.8, 1.2 and 0.6 points
// left of the middle, the middle, the same to the right and the right edge;
// the rows the same from the top edge down. A double line is two lines 1.2
// points either side of the middle: where a single line ends on a double
// one, and where the lines of two doubles turn into each other, shows as
// the line reaching the near or the far line of the other.
constexpr const char* kBoxDrawings[] = {
    R"(
        │          ┤          ╡          ╢          ╖          ╕          ╣          ║
    ....#....  ....#....  ....#....  ..#...#..  .........  .........  ..#...#..  ..#...#..
    ....#....  ....#....  ....#....  ..#...#..  .........  .........  ..#...#..  ..#...#..
    ....#....  ....#....  #####....  ..#...#..  .........  #####....  ###...#..  ..#...#..
    ....#....  ....#....  ....#....  ..#...#..  .........  ....#....  ......#..  ..#...#..
    ....#....  #####....  ....#....  ###...#..  #######..  ....#....  ......#..  ..#...#..
    ....#....  ....#....  ....#....  ..#...#..  ..#...#..  ....#....  ......#..  ..#...#..
    ....#....  ....#....  #####....  ..#...#..  ..#...#..  #####....  ###...#..  ..#...#..
    ....#....  ....#....  ....#....  ..#...#..  ..#...#..  ....#....  ..#...#..  ..#...#..
    ....#....  ....#....  ....#....  ..#...#..  ..#...#..  ....#....  ..#...#..  ..#...#..
    )",
    R"(
        ╗          ╝          ╜          ╛          ┐          └          ┴          ┬
    .........  ..#...#..  ..#...#..  ....#....  .........  ....#....  ....#....  .........
    .........  ..#...#..  ..#...#..  ....#....  .........  ....#....  ....#....  .........
    #######..  ###...#..  ..#...#..  #####....  .........  ....#....  ....#....  .........
    ......#..  ......#..  ..#...#..  ....#....  .........  ....#....  ....#....  .........
    ......#..  ......#..  #######..  ....#....  #####....  ....#####  #########  #########
    ......#..  ......#..  .........  ....#....  ....#....  .........  .........  ....#....
    ###...#..  #######..  .........  #####....  ....#....  .........  .........  ....#....
    ..#...#..  .........  .........  .........  ....#....  .........  .........  ....#....
    ..#...#..  .........  .........  .........  ....#....  .........  .........  ....#....
    )",
    R"(
        ├          ─          ┼          ╞          ╟          ╚          ╔          ╩
    ....#....  .........  ....#....  ....#....  ..#...#..  ..#...#..  .........  ..#...#..
    ....#....  .........  ....#....  ....#....  ..#...#..  ..#...#..  .........  ..#...#..
    ....#....  .........  ....#....  ....#####  ..#...#..  ..#...###  ..#######  ###...###
    ....#....  .........  ....#....  ....#....  ..#...#..  ..#......  ..#......  .........
    ....#####  #########  #########  ....#....  ..#...###  ..#......  ..#......  .........
    ....#....  .........  ....#....  ....#....  ..#...#..  ..#......  ..#......  .........
    ....#....  .........  ....#....  ....#####  ..#...#..  ..#######  ..#...###  #########
    ....#....  .........  ....#....  ....#....  ..#...#..  .........  ..#...#..  .........
    ....#....  .........  ....#....  ....#....  ..#...#..  .........  ..#...#..  .........
    )",
    R"(
        ╦          ╠          ═          ╬          ╧          ╨          ╤          ╥
    .........  ..#...#..  .........  ..#...#..  ....#....  ..#...#..  .........  .........
    .........  ..#...#..  .........  ..#...#..  ....#....  ..#...#..  .........  .........
    #########  ..#...###  #########  ###...###  #########  ..#...#..  #########  .........
    .........  ..#......  .........  .........  .........  ..#...#..  .........  .........
    .........  ..#......  .........  .........  .........  #########  .........  #########
    .........  ..#......  .........  .........  .........  .........  .........  ..#...#..
    ###...###  ..#...###  #########  ###...###  #########  .........  #########  ..#...#..
    ..#...#..  ..#...#..  .........  ..#...#..  .........  .........  ....#....  ..#...#..
    ..#...#..  ..#...#..  .........  ..#...#..  .........  .........  ....#....  ..#...#..
    )",
    R"(
        ╙          ╘          ╒          ╓          ╫          ╪          ┘          ┌
    ..#...#..  ....#....  .........  .........  ..#...#..  ....#....  ....#....  .........
    ..#...#..  ....#....  .........  .........  ..#...#..  ....#....  ....#....  .........
    ..#...#..  ....#####  ....#####  .........  ..#...#..  #########  ....#....  .........
    ..#...#..  ....#....  ....#....  .........  ..#...#..  ....#....  ....#....  .........
    ..#######  ....#....  ....#....  ..#######  #########  ....#....  #####....  ....#####
    .........  ....#....  ....#....  ..#...#..  ..#...#..  ....#....  .........  ....#....
    .........  ....#####  ....#####  ..#...#..  ..#...#..  #########  .........  ....#....
    .........  .........  ....#....  ..#...#..  ..#...#..  ....#....  .........  ....#....
    .........  .........  ....#....  ..#...#..  ..#...#..  ....#....  .........  ....#....
    )",
};

constexpr std::array<double, 7> kInnerSamples{-1.8, -1.2, -0.6, 0, 0.6, 1.2, 1.8};

// Whether a stroke of the box line width covers the point.
bool inked(const std::vector<Stroke>& strokes, double x, double y) {
  constexpr double kNear = 1e-9;
  const double half = kBoxLineWidth / 2 + kNear;
  for (const Stroke& s : strokes) {
    const bool vertical = s.x0 == s.x1;
    const double along = vertical ? y : x;
    const double from = vertical ? std::min(s.y0, s.y1) : std::min(s.x0, s.x1);
    const double to = vertical ? std::max(s.y0, s.y1) : std::max(s.x0, s.x1);
    const double off = vertical ? std::abs(x - s.x0) : std::abs(y - s.y0);
    if (off <= half && along >= from - kNear && along <= to + kNear) return true;
  }
  return false;
}

std::string drawing(unsigned char code, double width, double height) {
  const auto samples = [](double size) {
    std::vector<double> at{0};
    for (const double offset : kInnerSamples) at.push_back(size / 2 + offset);
    at.push_back(size);
    return at;
  };
  const std::vector<Stroke> strokes = box_strokes(code, width, height);
  std::string picture;
  for (const double y : samples(height)) {
    for (const double x : samples(width)) picture += inked(strokes, x, y) ? '#' : '.';
    picture += '\n';
  }
  return picture;
}

// The drawings of the table by code: each block is a line of characters,
// then the rows of their drawings side by side.
std::map<int, std::string> expected_drawings() {
  std::map<int, std::string> drawings;
  for (const char* block : kBoxDrawings) {
    std::istringstream lines(block);
    std::string line;
    std::getline(lines, line);  // the empty line after the opening
    std::getline(lines, line);
    std::vector<int> codes;
    std::istringstream names(line);
    for (std::string name; names >> name;) codes.push_back(static_cast<unsigned char>(to_cp437(name)[0]));
    for (int row = 0; row < 9 && std::getline(lines, line); ++row) {
      std::istringstream cells(line);
      std::string cell;
      for (const int code : codes) {
        cells >> cell;
        drawings[code] += cell + "\n";
      }
    }
  }
  return drawings;
}

// At both pitches and both line spacings, so the joins hold in every cell.
TEST(CellShapes, EachBoxCharacterHasTheStrokesOfItsDrawing) {
  const std::map<int, std::string> drawings = expected_drawings();
  ASSERT_EQ(drawings.size(), 40u);
  for (int code = 179; code <= 218; ++code) {
    ASSERT_TRUE(drawings.contains(code)) << code;
    for (const auto& [width, height] : {std::pair{7.2, 12.0}, std::pair{4.2, 9.0}, std::pair{7.2, 9.0}}) {
      EXPECT_EQ(drawing(static_cast<unsigned char>(code), width, height), drawings.at(code))
          << "code " << code << " (" << cp437_to_utf8(std::string(1, static_cast<char>(code))) << ") in a "
          << width << " x " << height << " cell";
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
