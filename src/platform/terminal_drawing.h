// The ncurses backend's drawing: one cell of the screen, and the request to
// enlarge a terminal that is too small.
#pragma once

#include <string_view>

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
// is and centred both ways, over an erased screen; it names the program
// that asks, so that a person with several windows knows which one.
void draw_enlarge_request(int lines, int columns, std::string_view program);

}  // namespace forkwise
