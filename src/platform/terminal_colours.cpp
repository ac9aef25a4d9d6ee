/*
 * Registers colour pairs with curses once, then works out pair numbers by arithmetic for each
 * cell. No table links the two steps, so the formulas in start_colours and pair_for must stay the
 * same in each mode. Pair 0, the terminal's own colours, serves when there is no usable colour.
 */
#include "platform/terminal_colours.h"

#include <array>

namespace forkwise {

short curses_colour(int pc) {
  static constexpr std::array<short, 8> kBase{COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                              COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  // PC 4 (red) becomes curses 1, and bright red, 12, becomes 9.
  return static_cast<short>(kBase[pc & 7] + (pc >= 8 ? 8 : 0));
}

ColourPairs start_colours() {
  ColourPairs pairs;
  if (!has_colors() || start_color() != OK) return pairs;
  // 128 combinations plus the reserved pair 0 need 129 pairs.
  if (COLORS >= 16 && COLOR_PAIRS >= 1 + 16 * 8) {
    pairs.mode = ColourMode::kFull16;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < 16; ++fg) {
        init_pair(static_cast<short>(1 + fg + 16 * bg), curses_colour(fg), curses_colour(bg));
      }
    }
  } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
    // Bright foregrounds by bold. Pair 0 is the terminal's own colours, so
    // 64 pairs leave room for 63 combinations: magenta on magenta is left
    // out (its text is invisible anyway).
    pairs.mode = ColourMode::kBold8;
    pairs.pairs_short = COLOR_PAIRS < 65;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < 8; ++fg) {
        const int n = fg + 8 * bg;
        if (pairs.pairs_short && n == 45) continue;
        // With 64 pairs, combinations after the gap move down one: 44 uses pair 45, 46 uses pair
        // 46 and 63 uses pair 63, the last one.
        const int pair = pairs.pairs_short && n > 45 ? n : n + 1;
        init_pair(static_cast<short>(pair), curses_colour(fg), curses_colour(bg));
      }
    }
  }
  return pairs;
}

short ColourPairs::pair_for(int fg, int bg, attr_t& attrs, unsigned char& code) const {
  switch (mode) {
    case ColourMode::kFull16: return static_cast<short>(1 + fg + 16 * bg);
    case ColourMode::kBold8: {
      int f = fg & 7;
      if (fg >= 8) attrs |= A_BOLD;
      if (pairs_short && f == 5 && bg == 5) {
        if (fg >= 8) {
          f = 7;  // light magenta on magenta: the nearest pair there is
        } else {
          // Black on magenta, 0 + 8 * 5 = 40, is pair 41; with a blank only the background shows.
          f = 0;
          code = ' ';
        }
      }
      const int n = f + 8 * bg;
      return static_cast<short>(pairs_short && n > 45 ? n : n + 1);
    }
    case ColourMode::kNone:
      if (fg >= 8) attrs |= A_BOLD;
      // Without colours, any background but black is shown as reverse video.
      if (bg != 0) attrs |= A_REVERSE;
      break;
  }
  return 0;
}

}  // namespace forkwise
