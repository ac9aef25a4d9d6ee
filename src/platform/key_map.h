// What the ncurses backend makes of one thing wget_wch returned: a PC key
// text, a resize, or nothing. Pure functions, so they are tested without a
// terminal; the arguments are ncurses' own numbers (OK, KEY_CODE_YES, KEY_*).
#pragma once

#include <optional>
#include <string_view>

#include "platform/keys.h"

namespace forkwise {

enum class KeyAction {
  kKey,          // `key` is the key text
  kIgnore,       // nothing the programs know (mouse, unknown function key)
  kUnsupported,  // a typed character code page 437 lacks: beep and drop it
  kResize,       // the terminal changed size
  kNamed,        // a function key ncurses knows only by its terminfo name
};

struct MappedKey {
  KeyAction action = KeyAction::kIgnore;
  Key key;
  bool operator==(const MappedKey&) const = default;
};

// `status` is wget_wch's result (OK for a character, KEY_CODE_YES for a
// function key), `ch` what it stored.
MappedKey map_curses_key(int status, unsigned ch);

// The key for a terminfo extended key name as keyname() gives it for the
// keys xterm-like terminals send with Ctrl ("kLFT5", "kUP5", ...).
std::optional<Key> map_named_key(std::string_view name);

// Terminals send Alt+key as Esc followed at once by the key: the PC key
// for Esc then `ch` (a character wget_wch returned with OK), if there is one.
std::optional<Key> alt_key(unsigned ch);

}  // namespace forkwise
