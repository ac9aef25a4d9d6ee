// What the printer put on paper: the glyphs of each page at their places.
#pragma once

#include <vector>

namespace forkwise {

// Across the line the print head moves in 1/240 inch: a pica character (10 per
// inch) is 24 of them, a condensed one (17.14 per inch) 14, so every column of
// both pitches falls on a whole unit.
inline constexpr int kUnitsPerInchAcross = 240;
// Down the page the paper moves in 1/216 inch, the printer's own line feed
// unit: 1/6 inch is 36, 1/8 inch 27.
inline constexpr int kUnitsPerInchDown = 216;

inline constexpr int kPicaWidth = 24;
inline constexpr int kCondensedWidth = 14;
inline constexpr int kSixthInch = 36;
inline constexpr int kEighthInch = 27;

// The print line is 8 inches: 80 pica or 137 condensed characters.
inline constexpr int kLineLength = 8 * kUnitsPerInchAcross;
// A page is 11 inches of form (66 lines at 1/6 inch); half an inch at the top
// and at the bottom stays blank, as an ordinary printer needs, so 10 inches
// take lines: 60 at 1/6 inch, 80 at 1/8 inch.
inline constexpr int kFormLength = 11 * kUnitsPerInchDown;
inline constexpr int kTopMargin = kUnitsPerInchDown / 2;
inline constexpr int kPrintableHeight = kFormLength - 2 * kTopMargin;

// One character as printed. A blank leaves no mark, so it is no glyph.
struct PlacedGlyph {
  int x = 0;               // left edge, from the left end of the print line (1/240 inch)
  int y = 0;               // top of its line, from the top of the printable area (1/216 inch)
  int line = 0;            // line feeds since the top of the page
  int width = 0;           // the pitch it was printed in (1/240 inch)
  int height = 0;          // the line spacing in force: the cell a box line spans (1/216 inch)
  unsigned char code = 0;  // code page 437

  bool operator==(const PlacedGlyph&) const = default;
};

struct PrintedPage {
  std::vector<PlacedGlyph> glyphs;  // in the order they were printed
};

}  // namespace forkwise
