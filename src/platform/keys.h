// Key texts: one character for a plain key, code 0 and the PC scan code for
// an extended key.
#pragma once

#include <string>
#include <string_view>

namespace forkwise {

using Key = std::string;

inline constexpr char kEnter = 13;
inline constexpr char kEsc = 27;
inline constexpr char kBackspace = 8;
inline constexpr char kTab = 9;

// PC keyboard scan codes of the extended keys the programs react to.
namespace scan {
inline constexpr int kHome = 71;
inline constexpr int kUp = 72;
inline constexpr int kPgUp = 73;
inline constexpr int kLeft = 75;
inline constexpr int kRight = 77;
inline constexpr int kEnd = 79;
inline constexpr int kDown = 80;
inline constexpr int kPgDn = 81;
inline constexpr int kIns = 82;
inline constexpr int kDel = 83;
inline constexpr int kF1 = 59;  // F1-F10 are 59-68
inline constexpr int kF11 = 133;
inline constexpr int kF12 = 134;
}  // namespace scan

inline Key plain_key(char ch) { return Key(1, ch); }
inline Key extended_key(int scan_code) { return Key{'\0', static_cast<char>(scan_code)}; }
inline bool is_extended(std::string_view key) { return key.size() == 2 && key[0] == '\0'; }
// The code a menu compares: the scan code of an extended key, else the character's.
inline int key_code(std::string_view key) {
  return key.empty() ? -1 : static_cast<unsigned char>(key.back());
}

}  // namespace forkwise
