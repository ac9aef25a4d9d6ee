// The ncurses backend's characters: what each CP437 code is shown as, with
// stand-ins where the terminal cannot show the real glyph.
#pragma once

#define NCURSES_NOMACROS
#include <curses.h>

#include <array>

namespace forkwise {

using GlyphTable = std::array<wchar_t, 256>;

// The wide character for each CP437 code under a UTF-8 locale (utf8), or
// under any other locale the ASCII stand-ins only.
GlyphTable pick_glyphs(bool utf8);

// ASCII stand-ins for the glyphs a terminal without UTF-8 cannot show.
char ascii_lookalike(unsigned char code);

// The line-drawing character for a box-drawing code (double lines become
// single ones), or 0 when the code is none. Valid once curses has started.
chtype acs_for(unsigned char code);

}  // namespace forkwise
