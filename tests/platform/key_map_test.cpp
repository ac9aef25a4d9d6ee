/*
 * Checks how terminal input becomes the keys of a PC keyboard: a plain character in code page 437,
 * or an extended key with a scan code. Three mappings are tested by table: one for the status and
 * number that curses returns, one for the names of keys that have no fixed curses number, and one
 * for letters typed with Alt. The first one may also answer that the input is a resize, is to be
 * ignored, has no PC character, or has to be looked up by name.
 */
#include "platform/key_map.h"

#include <gtest/gtest.h>

// Only ncurses' key numbers, to feed the mapping what wget_wch returns.
#define NCURSES_NOMACROS
#include <curses.h>

#include <string>
#include <vector>

namespace forkwise {
namespace {

// The status decides how ch is read: with KEY_CODE_YES it is a curses key number, with OK a
// character. With ERR it means nothing, which is why the 'a' in the last case is ignored.
struct KeyCase {
  const char* what;
  int status;
  unsigned ch;
  MappedKey expected;
};

MappedKey key(const Key& text) { return {KeyAction::kKey, text}; }
MappedKey ext(int scan_code) { return key(extended_key(scan_code)); }
// Takes the code page 437 number, not Unicode: e acute comes in as 0xE9 and is expected as 130.
MappedKey chr(int code) { return key(plain_key(static_cast<char>(code))); }
constexpr unsigned fn(int n) { return static_cast<unsigned>(KEY_F(n)); }
constexpr unsigned code(int curses_key) { return static_cast<unsigned>(curses_key); }

// Curses numbers function keys in blocks of twelve: plain, shift, ctrl, ctrl shift, ctrl alt or
// alt. F38 is 36 + 2, the second key with ctrl shift, and gives ctrl F2, 95. The PC's codes are
// not one run: F1 to F10 are 59 to 68, but F11 jumps to 133, so both sides of that gap are tested.
// The glyph 0x263A is character 1 in code page 437; passing it on would make it look like ctrl A,
// so it counts as unsupported.
TEST(MapCursesKey, MapsEveryKindOfKey) {
  const std::vector<KeyCase> cases = {
      {"up", KEY_CODE_YES, code(KEY_UP), ext(72)},
      {"down", KEY_CODE_YES, code(KEY_DOWN), ext(80)},
      {"left", KEY_CODE_YES, code(KEY_LEFT), ext(75)},
      {"right", KEY_CODE_YES, code(KEY_RIGHT), ext(77)},
      {"home", KEY_CODE_YES, code(KEY_HOME), ext(71)},
      {"end", KEY_CODE_YES, code(KEY_END), ext(79)},
      {"page up", KEY_CODE_YES, code(KEY_PPAGE), ext(73)},
      {"page down", KEY_CODE_YES, code(KEY_NPAGE), ext(81)},
      {"insert", KEY_CODE_YES, code(KEY_IC), ext(82)},
      {"delete", KEY_CODE_YES, code(KEY_DC), ext(83)},
      {"keypad 7", KEY_CODE_YES, code(KEY_A1), chr('7')},
      {"keypad 3", KEY_CODE_YES, code(KEY_C3), chr('3')},
      {"keypad 5", KEY_CODE_YES, code(KEY_B2), chr('5')},
      {"keypad centre without digits", KEY_CODE_YES, code(KEY_BEG), ext(76)},
      {"shift left is left", KEY_CODE_YES, code(KEY_SLEFT), ext(75)},
      {"shift up is up", KEY_CODE_YES, code(KEY_SR), ext(72)},
      {"shift delete is delete", KEY_CODE_YES, code(KEY_SDC), ext(83)},
      {"shift tab", KEY_CODE_YES, code(KEY_BTAB), ext(15)},
      {"F1", KEY_CODE_YES, fn(1), ext(59)},
      {"F10", KEY_CODE_YES, fn(10), ext(68)},
      {"F11", KEY_CODE_YES, fn(11), ext(133)},
      {"F12", KEY_CODE_YES, fn(12), ext(134)},
      {"shift F1 (F13)", KEY_CODE_YES, fn(13), ext(84)},
      {"shift F10 (F22)", KEY_CODE_YES, fn(22), ext(93)},
      {"shift F12 (F24)", KEY_CODE_YES, fn(24), ext(136)},
      {"ctrl F1 (F25)", KEY_CODE_YES, fn(25), ext(94)},
      {"ctrl F11 (F35)", KEY_CODE_YES, fn(35), ext(137)},
      {"ctrl shift F2 (F38) as ctrl", KEY_CODE_YES, fn(38), ext(95)},
      {"alt F1 (F49)", KEY_CODE_YES, fn(49), ext(104)},
      {"alt F12 (F60)", KEY_CODE_YES, fn(60), ext(140)},
      {"keypad enter", KEY_CODE_YES, code(KEY_ENTER), chr(13)},
      {"backspace key", KEY_CODE_YES, code(KEY_BACKSPACE), chr(8)},
      {"resize", KEY_CODE_YES, code(KEY_RESIZE), {KeyAction::kResize, {}}},
      {"mouse is ignored", KEY_CODE_YES, code(KEY_MOUSE), {KeyAction::kIgnore, {}}},
      {"extended terminfo key", KEY_CODE_YES, code(KEY_MAX) + 7, {KeyAction::kNamed, {}}},
      {"carriage return", OK, '\r', chr(13)},
      {"line feed", OK, '\n', chr(13)},
      {"DEL byte is backspace", OK, 127, chr(8)},
      {"ctrl H is backspace", OK, 8, chr(8)},
      {"escape", OK, 27, chr(27)},
      {"tab", OK, 9, chr(9)},
      {"ctrl A", OK, 1, chr(1)},
      {"NUL is ctrl @", OK, 0, ext(3)},
      {"letter", OK, 'a', chr('a')},
      {"digit", OK, '7', chr('7')},
      {"e acute", OK, 0xE9, chr(130)},
      {"capital C cedilla", OK, 0xC7, chr(128)},
      {"box corner", OK, 0x2554, chr(201)},
      {"no-break space", OK, 0xA0, chr(255)},
      {"euro sign is missing", OK, 0x20AC, {KeyAction::kUnsupported, {}}},
      {"a lower glyph is not a control key", OK, 0x263A, {KeyAction::kUnsupported, {}}},
      {"error status", ERR, 'a', {KeyAction::kIgnore, {}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(map_curses_key(c.status, c.ch), c.expected) << c.what;
  }
}

// No value means that the name is not one the mapping knows, and no key comes of it.
struct NamedCase {
  const char* name;
  std::optional<Key> expected;
};

// The digit at the end is 1 plus 1 for shift, 2 for alt and 4 for ctrl. So 5 is ctrl alone, 6 is
// ctrl with shift and 7 is ctrl with alt; a name without a digit is the plain key. The 9 goes
// beyond these three modifiers and is refused.
TEST(MapNamedKey, ReadsTheModifierDigit) {
  const std::vector<NamedCase> cases = {
      {"kLFT5", extended_key(115)},  // ctrl left
      {"kRIT5", extended_key(116)},
      {"kUP5", extended_key(141)},
      {"kDN5", extended_key(145)},
      {"kHOM5", extended_key(119)},
      {"kEND5", extended_key(117)},
      {"kPRV5", extended_key(132)},
      {"kNXT5", extended_key(118)},
      {"kDC5", extended_key(147)},
      {"kLFT6", extended_key(115)},  // ctrl shift: as ctrl
      {"kUP2", extended_key(72)},    // shift: the plain key
      {"kDN3", extended_key(160)},   // alt down
      {"kIC3", extended_key(162)},
      {"kLFT7", extended_key(115)},  // ctrl alt left: the PC has none, ctrl wins
      {"kUP", extended_key(72)},
      {"kxIN", std::nullopt},
      {"kUP9", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(map_named_key(c.name), c.expected) << c.name;
  }
}

struct AltCase {
  unsigned ch;
  std::optional<int> scan_code;
};

// Scan codes follow the places of the keys, not the alphabet: the letter rows start at 16, 30 and
// 44. In the digit row 0 comes after 9, so it is 129 and not 119. Capitals give the same code as
// small letters, since the key is the same.
TEST(AltKey, GivesThePcScanCodes) {
  const std::vector<AltCase> cases = {
      {'q', 16},  {'w', 17},  {'e', 18},  {'r', 19},           {'t', 20},          {'y', 21},
      {'u', 22},  {'i', 23},  {'o', 24},  {'p', 25},           {'a', 30},          {'s', 31},
      {'d', 32},  {'f', 33},  {'g', 34},  {'h', 35},           {'j', 36},          {'k', 37},
      {'l', 38},  {'z', 44},  {'x', 45},  {'c', 46},           {'v', 47},          {'b', 48},
      {'n', 49},  {'m', 50},  {'Q', 16},  {'M', 50},           {'1', 120},         {'9', 128},
      {'0', 129}, {'-', 130}, {'=', 131}, {'[', std::nullopt}, {27, std::nullopt}, {0xE9, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto got = alt_key(c.ch);
    if (c.scan_code) {
      EXPECT_EQ(got, extended_key(*c.scan_code)) << "Alt+" << static_cast<char>(c.ch);
    } else {
      // Characters without an Alt code are reported by number, because one like 27 can't be
      // printed.
      EXPECT_EQ(got, std::nullopt) << "code " << c.ch;
    }
  }
}

}  // namespace
}  // namespace forkwise
