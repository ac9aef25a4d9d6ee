// Part of the ncurses backend: only ncurses' key numbers are used here, no
// calls, so the mapping is tested without a terminal.
#include "platform/key_map.h"

#define NCURSES_NOMACROS
#include <curses.h>

#include <array>
#include <string>

#include "text/cp437.h"

namespace forkwise {
namespace {

// PC scan codes of Shift/Ctrl/Alt variants of the function and cursor keys.
constexpr int kShiftTab = 15;
constexpr int kCtrlAt = 3;
constexpr int kKeypadCentre = 76;
constexpr int kShiftF1 = 84;  // Shift+F1-F10 are 84-93
constexpr int kCtrlF1 = 94;   // Ctrl+F1-F10 are 94-103
constexpr int kAltF1 = 104;   // Alt+F1-F10 are 104-113
constexpr int kShiftF11 = 135;
constexpr int kCtrlF11 = 137;
constexpr int kAltF11 = 139;

// Function key n (1-12) with its modifier's base codes.
int function_scan(int n, int f1_base, int f11_base) { return n <= 10 ? f1_base + n - 1 : f11_base + n - 11; }

// xterm-like terminals number F13-F24 as Shift+F1-F12, F25-F36 as Ctrl,
// F37-F48 as Ctrl+Shift and F49-F60 as Alt; terminfo for them follows.
std::optional<int> function_key_scan(int f) {
  if (f < 1 || f > 60) return std::nullopt;
  const int group = (f - 1) / 12;
  const int n = (f - 1) % 12 + 1;
  switch (group) {
    case 0: return function_scan(n, scan::kF1, scan::kF11);
    case 1: return function_scan(n, kShiftF1, kShiftF11);
    case 2:
    case 3: return function_scan(n, kCtrlF1, kCtrlF11);
    default: return function_scan(n, kAltF1, kAltF11);
  }
}

std::optional<int> fixed_key_scan(unsigned code) {
  switch (code) {
    case KEY_UP:
    case KEY_SR: return scan::kUp;
    case KEY_DOWN:
    case KEY_SF: return scan::kDown;
    case KEY_LEFT:
    case KEY_SLEFT: return scan::kLeft;
    case KEY_RIGHT:
    case KEY_SRIGHT: return scan::kRight;
    case KEY_HOME:
    case KEY_SHOME: return scan::kHome;
    case KEY_END:
    case KEY_SEND: return scan::kEnd;
    case KEY_PPAGE:
    case KEY_SPREVIOUS: return scan::kPgUp;
    case KEY_NPAGE:
    case KEY_SNEXT: return scan::kPgDn;
    case KEY_IC:
    case KEY_SIC: return scan::kIns;
    case KEY_DC:
    case KEY_SDC: return scan::kDel;
    case KEY_BEG: return kKeypadCentre;
    case KEY_BTAB: return kShiftTab;
    default: break;
  }
  if (code >= static_cast<unsigned>(KEY_F(1)) && code <= static_cast<unsigned>(KEY_F(60))) {
    return function_key_scan(static_cast<int>(code) - KEY_F0);
  }
  return std::nullopt;
}

// The corner and centre keys of the keypad as terminfo names them are the
// application-mode codes of its digits 7, 9, 5, 1 and 3: typed digits.
std::optional<char> keypad_digit(unsigned code) {
  switch (code) {
    case KEY_A1: return '7';
    case KEY_A3: return '9';
    case KEY_B2: return '5';
    case KEY_C1: return '1';
    case KEY_C3: return '3';
    default: return std::nullopt;
  }
}

struct NamedKey {
  std::string_view base;  // terminfo name without the modifier digit
  int plain;
  int ctrl;
  int alt;
};

// The cursor keys with their PC scan codes plain, with Ctrl and with Alt.
constexpr std::array<NamedKey, 10> kNamedKeys{{
    {"kUP", scan::kUp, 141, 152},
    {"kDN", scan::kDown, 145, 160},
    {"kLFT", scan::kLeft, 115, 155},
    {"kRIT", scan::kRight, 116, 157},
    {"kHOM", scan::kHome, 119, 151},
    {"kEND", scan::kEnd, 117, 159},
    {"kPRV", scan::kPgUp, 132, 153},
    {"kNXT", scan::kPgDn, 118, 161},
    {"kIC", scan::kIns, 146, 162},
    {"kDC", scan::kDel, 147, 163},
}};

}  // namespace

MappedKey map_curses_key(int status, unsigned ch) {
  if (status == KEY_CODE_YES) {
    if (ch == static_cast<unsigned>(KEY_RESIZE)) return {KeyAction::kResize, {}};
    if (ch == static_cast<unsigned>(KEY_ENTER)) return {KeyAction::kKey, plain_key(kEnter)};
    if (ch == static_cast<unsigned>(KEY_BACKSPACE)) return {KeyAction::kKey, plain_key(kBackspace)};
    if (const auto digit = keypad_digit(ch)) return {KeyAction::kKey, plain_key(*digit)};
    if (const auto code = fixed_key_scan(ch)) return {KeyAction::kKey, extended_key(*code)};
    // Keys a terminfo entry adds beyond the standard ones get codes past
    // KEY_MAX; only their name tells what they are.
    if (ch > static_cast<unsigned>(KEY_MAX)) return {KeyAction::kNamed, {}};
    return {KeyAction::kIgnore, {}};
  }
  if (status != OK) return {KeyAction::kIgnore, {}};
  switch (ch) {
    case '\r':
    case '\n': return {KeyAction::kKey, plain_key(kEnter)};
    case 8:
    case 127: return {KeyAction::kKey, plain_key(kBackspace)};
    // A NUL byte would read as the start of an extended key; the PC gives
    // Ctrl+@ its own scan code.
    case 0: return {KeyAction::kKey, extended_key(kCtrlAt)};
    default: break;
  }
  if (ch < 128) return {KeyAction::kKey, plain_key(static_cast<char>(ch))};
  // Only the upper half: a typed glyph of the lower codes (a smiley, an
  // arrow) would otherwise arrive as a control key.
  const auto code = unicode_to_cp437(static_cast<char32_t>(ch));
  if (code && *code >= 128) return {KeyAction::kKey, plain_key(static_cast<char>(*code))};
  return {KeyAction::kUnsupported, {}};
}

std::optional<Key> map_named_key(std::string_view name) {
  if (name.size() < 2) return std::nullopt;
  const char last = name.back();
  const std::string_view base = name.substr(0, name.size() - 1);
  int modifier = 1;
  std::string_view key_base = name;
  // Modifiers follow xterm: 2 Shift, 3 Alt, 4 Shift+Alt, 5 Ctrl, 6 Shift+Ctrl,
  // 7 Alt+Ctrl, 8 all three. Ctrl wins where the PC has no code for both.
  if (last >= '2' && last <= '8') {
    modifier = last - '0';
    key_base = base;
  }
  for (const auto& key : kNamedKeys) {
    if (key.base != key_base) continue;
    const bool ctrl = modifier >= 5;
    const bool alt = modifier == 3 || modifier == 4 || modifier >= 7;
    if (ctrl) return extended_key(key.ctrl);
    if (alt) return extended_key(key.alt);
    return extended_key(key.plain);
  }
  return std::nullopt;
}

std::optional<Key> alt_key(unsigned ch) {
  // PC scan codes of the letter keys, a to z.
  static constexpr std::array<int, 26> kLetterScan{30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                   49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (ch >= 'a' && ch <= 'z') return extended_key(kLetterScan[ch - 'a']);
  if (ch >= 'A' && ch <= 'Z') return extended_key(kLetterScan[ch - 'A']);
  if (ch >= '1' && ch <= '9') return extended_key(120 + static_cast<int>(ch - '1'));
  if (ch == '0') return extended_key(129);
  if (ch == '-') return extended_key(130);
  if (ch == '=') return extended_key(131);
  return std::nullopt;
}

}  // namespace forkwise
