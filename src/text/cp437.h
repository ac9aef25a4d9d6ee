// Code page 437: the character set of every text the programs show, print or store.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace forkwise {

// The glyph of each code 0-255, as the PC text screen shows it.
extern const std::array<char32_t, 256> kCp437ToUnicode;

// The code that shows `ch`, if code page 437 has it. ASCII maps to itself.
std::optional<unsigned char> unicode_to_cp437(char32_t ch);

// Converts UTF-8 (source literals, golden files) to code page 437 bytes.
// Characters code page 437 lacks become '?'.
std::string to_cp437(std::string_view utf8);

// Converts code page 437 bytes to UTF-8, every code by its glyph.
std::string cp437_to_utf8(std::string_view bytes);

// The text with each byte a printer takes as a command (those below a blank,
// and DEL) shown as a "?", so that a name from a file never reaches the
// printer as one.
inline constexpr char kControlMark = '?';
std::string printable(std::string_view cp437);

// Appends the UTF-8 encoding of one code point.
void append_utf8(std::string& out, char32_t ch);

// How many characters a UTF-8 text holds, and so how many cells it takes on
// the screen once converted: every byte but the continuation bytes.
constexpr int glyph_count(std::string_view utf8) {
  int count = 0;
  for (const char byte : utf8) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return count;
}

}  // namespace forkwise
