/*
 * Draws a screen cell, or the request to enlarge the terminal, into curses' stdscr; the display
 * changes only at the caller's refresh.
 */
#include "platform/terminal_drawing.h"

#include <algorithm>
#include <string>
#include <vector>

namespace forkwise {

void draw_cell(int row, int column, const Cell& cell, const CellLook& look) {
  const int fg = cell.foreground & 15;
  const int bg = cell.background & 7;
  unsigned char code = cell.code;
  // Foregrounds 16-31 are colours 0-15 blinking: 20 gives fg 4 with A_BLINK.
  attr_t attrs = cell.foreground >= 16 ? A_BLINK : A_NORMAL;
  // May change attrs and code, so it comes before the glyph is looked up.
  const short pair = look.colours.pair_for(fg, bg, attrs, code);
  if (look.utf8) {
    const wchar_t text[2] = {look.glyphs[code], L'\0'};
    cchar_t cc{};
    setcchar(&cc, text, attrs, pair, nullptr);
    // The bottom right cell reports an error (the cursor cannot move on),
    // but it is drawn.
    mvwadd_wch(stdscr, row, column, &cc);
  } else {
    chtype ch = acs_for(code);
    // No line-drawing character: codes 0 and 255 become blanks. The cast keeps a negative char
    // from spilling into the attribute bits.
    if (ch == 0) ch = static_cast<unsigned char>(code == 0 || code == 255 ? ' ' : ascii_lookalike(code));
    mvwaddch(stdscr, row, column, ch | attrs | static_cast<chtype>(COLOR_PAIR(pair)));
  }
}

void draw_enlarge_request(int lines, int columns, std::string_view program) {
  werase(stdscr);
  const std::string text = std::string(program) + " needs a terminal of at least 80 x 25; this one is " +
                           std::to_string(columns) + " x " + std::to_string(lines) +
                           ". Please enlarge it: drag the window's edge, or start the terminal with 25 rows"
                           " (for example xterm -geometry 80x25).";
  std::vector<std::string> rows;
  std::string current;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    // The 1 is the blank between words: at 20 columns a row of 14 takes a word of 5, not one of 6.
    // A word wider than the terminal gets its own row, cut when drawn.
    if (!current.empty() && static_cast<int>(current.size() + 1 + word.size()) > columns) {
      rows.push_back(current);
      current.clear();
    }
    current += (current.empty() ? "" : " ") + word;
    start = end + 1;
  }
  if (!current.empty()) rows.push_back(current);
  // With more rows than lines this is 0, and the last rows are dropped.
  const int top = std::max(0, (lines - static_cast<int>(rows.size())) / 2);
  for (std::size_t i = 0; i < rows.size() && top + static_cast<int>(i) < lines; ++i) {
    const int left = std::max(0, (columns - static_cast<int>(rows[i].size())) / 2);
    mvwaddnstr(stdscr, top + static_cast<int>(i), left, rows[i].c_str(), std::max(0, columns - left));
  }
}

}  // namespace forkwise
