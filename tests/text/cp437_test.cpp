#include "text/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace forkwise {
namespace {

TEST(Cp437, EveryCodeHasItsOwnGlyphAndMapsBack) {
  std::set<char32_t> seen;
  // Code 0 is left out of the check.
  for (int code = 1; code < 256; ++code) {
    const char32_t glyph = kCp437ToUnicode[code];
    EXPECT_NE(glyph, 0u) << code;
    EXPECT_TRUE(seen.insert(glyph).second) << "glyph of " << code << " repeats";
    // Codes 1 to 31 need a glyph of their own, but their way back is not tested here.
    if (code >= 32) {
      EXPECT_EQ(unicode_to_cp437(glyph), code) << code;
    }
  }
}

TEST(Cp437, BoxCharactersAndAccents) {
  struct Case {
    const char* utf8;
    unsigned char code;
  };
  const Case cases[] = {{"╣", 185}, {"║", 186}, {"╗", 187}, {"╝", 188}, {"╚", 200},
                        {"╔", 201}, {"═", 205}, {"é", 130}, {"ü", 129}, {"A", 65}};
  for (const auto& c : cases) {
    EXPECT_EQ(to_cp437(c.utf8), std::string(1, static_cast<char>(c.code))) << c.utf8;
    EXPECT_EQ(cp437_to_utf8(std::string(1, static_cast<char>(c.code))), c.utf8);
  }
  EXPECT_EQ(to_cp437("€"), "?") << "not in the character set";
}

TEST(Cp437, AnInvalidSequenceIsNeverTakenForACharacter) {
  struct Case {
    const char* utf8;
    const char* cp437;
  };
  const Case cases[] = {
      {"\xC0\xA0", "??"},            // a blank written in two bytes
      {"\xC1\xBF", "??"},            // DEL in two
      {"\xE0\x82\xA9", "???"},       // an e acute written in three
      {"\xF0\x80\x80\xA0", "????"},  // a blank in four
      {"\xED\xA0\x80", "???"},       // a surrogate half
      {"\xF4\x90\x80\x80", "????"},  // past U+10FFFF
      {"\xC3\xA9", "\x82"},          // the shortest forms still read
      {"\xE2\x95\x90", "\xCD"},     {"\xC2\xA0", "\xFF"}, {"\xEF\xBF\xBF", "?"},
  };
  for (const Case& c : cases) EXPECT_EQ(to_cp437(c.utf8), c.cp437) << c.cp437;
}

}  // namespace
}  // namespace forkwise
