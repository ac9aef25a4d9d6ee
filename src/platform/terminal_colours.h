// The ncurses backend's colours: the PC's 16 foreground and 8 background
// colours as curses colour pairs, with bold for bright where only 8 exist.
#pragma once

#define NCURSES_NOMACROS
#include <curses.h>

namespace forkwise {

enum class ColourMode { kNone, kBold8, kFull16 };

// Grey (7) on black (0) is pair 1 + 7 in both colour modes.
inline constexpr short kGreyOnBlackPair = 8;

// PC colour numbers to curses' (the order differs: PC 1 is blue, curses 1 red).
short curses_colour(int pc);

struct ColourPairs {
  ColourMode mode = ColourMode::kNone;
  bool pairs_short = false;  // 8 colours with 63 usable pairs: one combination doubles up

  // The pair that shows foreground fg (0-15) on background bg (0-7), adding
  // to attrs what the pair cannot show itself; code becomes a blank where
  // the text would be invisible anyway.
  short pair_for(int fg, int bg, attr_t& attrs, unsigned char& code) const;
};

// Sets up the pairs the terminal has room for. Called once curses has started.
ColourPairs start_colours();

}  // namespace forkwise
