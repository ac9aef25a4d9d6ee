/*
 * Maps CP437 codes to what a terminal can show. pick_glyphs fills a table of wide characters in
 * advance; acs_for and ascii_lookalike answer one code at a time, and the drawing without UTF-8
 * tries them in that order. Each character must take exactly one column, or the rest of its row
 * would shift.
 */
#include "platform/terminal_glyphs.h"

#include <cwchar>
#include <string_view>

#include "text/cp437.h"

namespace forkwise {

// Each string is indexed by the code less the first code of its range, so its length and order
// must match: 32 entries for 0-31, 48 for 128-175 and 32 for 224-255. Code 130, for example, takes
// entry 2, 'e'.
char ascii_lookalike(unsigned char code) {
  // 1-31: smileys, suits, arrows and the like.
  static constexpr std::string_view kLow = " oo****o0o0mfdd*><|!PS-|^v><L-^v";
  // 128-175: accented letters and signs; 224-255: Greek and maths.
  static constexpr std::string_view kHigh1 = "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--%%!<>";
  static constexpr std::string_view kHigh2 = "aBGpSsmtFTOd8fen=+><()/~o..vn2# ";
  if (code < 32) return kLow[code];
  if (code < 127) return static_cast<char>(code);
  if (code == 127) return '^';
  if (code < 176) return kHigh1[code - 128];
  if (code >= 224) return kHigh2[code - 224];
  // 176-223: shades, lines and blocks.
  if (code <= 178) return '#';
  if (code >= 219) return '#';
  // Left here are 179-218, the lines and corners, since 224 and up returned earlier.
  return '+';
}

GlyphTable pick_glyphs(bool utf8) {
  GlyphTable glyphs{};
  for (int code = 0; code < 256; ++code) {
    wchar_t glyph = static_cast<wchar_t>(kCp437ToUnicode[static_cast<std::size_t>(code)]);
    // Code 0 and the no-break space show as blanks; a glyph the locale
    // would not draw one column wide gets its ASCII stand-in.
    if (code == 0 || code == 255) glyph = L' ';
    if (utf8 && ::wcwidth(glyph) != 1)
      glyph = static_cast<wchar_t>(ascii_lookalike(static_cast<unsigned char>(code)));
    glyphs[static_cast<std::size_t>(code)] = glyph;
  }
  return glyphs;
}

// The ACS names read a table that curses fills at start, so they are looked up on each call and
// cannot be constants.
chtype acs_for(unsigned char code) {
  switch (code) {
    case 179:
    case 186: return ACS_VLINE;
    case 196:
    case 205: return ACS_HLINE;
    // Tees that mix single and double lines join the plain ones, so 180, 181, 182 and 185 look
    // alike.
    case 180:
    case 181:
    case 182:
    case 185: return ACS_RTEE;
    case 195:
    case 198:
    case 199:
    case 204: return ACS_LTEE;
    case 193:
    case 202:
    case 207:
    case 208: return ACS_BTEE;
    case 194:
    case 203:
    case 209:
    case 210: return ACS_TTEE;
    case 197:
    case 206:
    case 215:
    case 216: return ACS_PLUS;
    case 183:
    case 184:
    case 187:
    case 191: return ACS_URCORNER;
    case 188:
    case 189:
    case 190:
    case 217: return ACS_LRCORNER;
    case 192:
    case 200:
    case 211:
    case 212: return ACS_LLCORNER;
    case 201:
    case 213:
    case 214:
    case 218: return ACS_ULCORNER;
    case 176: return ACS_BOARD;
    case 177:
    case 178: return ACS_CKBOARD;
    // Half blocks have no character of their own here and show as full ones.
    case 219:
    case 220:
    case 221:
    case 222:
    case 223: return ACS_BLOCK;
    case 4: return ACS_DIAMOND;
    case 7:
    case 249:
    case 250:
    case 254: return ACS_BULLET;
    case 16:
    case 26: return ACS_RARROW;
    case 17:
    case 27: return ACS_LARROW;
    case 24:
    case 30: return ACS_UARROW;
    case 25:
    case 31: return ACS_DARROW;
    case 156: return ACS_STERLING;
    case 227: return ACS_PI;
    case 241: return ACS_PLMINUS;
    case 242: return ACS_GEQUAL;
    case 243: return ACS_LEQUAL;
    case 248: return ACS_DEGREE;
    default: return 0;
  }
}

}  // namespace forkwise
