// The ncurses backend's drawing: one cell of the screen, and the request to
// enlarge a terminal that is too small.
#pragma once

#include "platform/screen.h"
#include "platform/terminal_colours.h"
#include "platform/terminal_glyphs.h"

namespace forkwise {

struct CellLook {
  bool utf8 = false;
  ColourPairs colours;
  GlyphTable glyphs{};
};

// Draws the cell into curses' screen (0-based row and column).
void draw_cell(int row, int column, const Cell& cell, const CellLook& look);

// Draws the request to enlarge the terminal, word-wrapped to the width there
// is and centred both ways, over an erased screen.
void draw_enlarge_request(int lines, int columns);

}  // namespace forkwise
