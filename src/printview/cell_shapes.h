// The characters drawn as shapes rather than taken from a font: the box
// lines as strokes across the whole cell, so that they join their
// neighbours above, below and beside at any line spacing, and the shades
// and blocks as fills.
#pragma once

#include <optional>
#include <vector>

namespace forkwise {

inline constexpr double kBoxLineWidth = 0.8;      // points
inline constexpr double kDoubleLineOffset = 1.2;  // each line of a double pair from the middle

// A straight line in points, measured from the cell's top left corner.
struct Stroke {
  double x0, y0, x1, y1;
};

// Codes 179-218 of code page 437.
bool is_box_line(unsigned char code);

// The strokes of a box line character in a cell of the given size (points);
// none for any other code. A line that leaves the cell ends on its edge.
std::vector<Stroke> box_strokes(unsigned char code, double width, double height);

// A rectangle of the cell filled with ink: 1 is black, 0.25 the light shade.
struct CellFill {
  double x, y, width, height;
  double ink;
};

// The fill of a shade (176-178) or block (219-223) character, if it is one.
std::optional<CellFill> cell_fill(unsigned char code, double width, double height);

}  // namespace forkwise
