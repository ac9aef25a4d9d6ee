#include "platform/terminal_key_sequences.h"

#define NCURSES_NOMACROS
#include <curses.h>

#include <array>
#include <string_view>

namespace forkwise {

void learn_common_key_sequences() {
  struct Sequence {
    const char* text;
    int key;
  };
  static constexpr std::array<Sequence, 37> kSequences{{
      {"\x1b[A", KEY_UP},     {"\x1b[B", KEY_DOWN},    {"\x1b[C", KEY_RIGHT},   {"\x1b[D", KEY_LEFT},
      {"\x1bOA", KEY_UP},     {"\x1bOB", KEY_DOWN},    {"\x1bOC", KEY_RIGHT},   {"\x1bOD", KEY_LEFT},
      {"\x1b[H", KEY_HOME},   {"\x1b[F", KEY_END},     {"\x1bOH", KEY_HOME},    {"\x1bOF", KEY_END},
      {"\x1b[1~", KEY_HOME},  {"\x1b[4~", KEY_END},    {"\x1b[7~", KEY_HOME},   {"\x1b[8~", KEY_END},
      {"\x1b[2~", KEY_IC},    {"\x1b[3~", KEY_DC},     {"\x1b[5~", KEY_PPAGE},  {"\x1b[6~", KEY_NPAGE},
      {"\x1bOP", KEY_F(1)},   {"\x1bOQ", KEY_F(2)},    {"\x1bOR", KEY_F(3)},    {"\x1bOS", KEY_F(4)},
      {"\x1b[11~", KEY_F(1)}, {"\x1b[12~", KEY_F(2)},  {"\x1b[13~", KEY_F(3)},  {"\x1b[14~", KEY_F(4)},
      {"\x1b[15~", KEY_F(5)}, {"\x1b[17~", KEY_F(6)},  {"\x1b[18~", KEY_F(7)},  {"\x1b[19~", KEY_F(8)},
      {"\x1b[20~", KEY_F(9)}, {"\x1b[21~", KEY_F(10)}, {"\x1b[23~", KEY_F(11)}, {"\x1b[24~", KEY_F(12)},
      {"\x1b[Z", KEY_BTAB},
  }};
  for (const auto& sequence : kSequences) {
    // Zero: unknown and no prefix of a known one, so it can be added safely.
    if (key_defined(sequence.text) == 0) define_key(sequence.text, sequence.key);
  }
  // The keypad in application mode sends Esc O and a letter for each key;
  // they are the keypad's digits and signs, typed as characters (a code
  // below ncurses' first key number comes back as a plain character).
  // Terminfo names some of them as keys of their own (ka2 for the 8, say),
  // which the programs know nothing of, so these bindings replace those.
  static constexpr std::string_view kKeypadLetters = "pqrstuvwxynjkmo";
  static constexpr std::string_view kKeypadCharacters = "0123456789.*+-/";
  for (std::size_t i = 0; i < kKeypadLetters.size(); ++i) {
    const char text[] = {'\x1b', 'O', kKeypadLetters[i], '\0'};
    define_key(text, static_cast<unsigned char>(kKeypadCharacters[i]));
  }
}

}  // namespace forkwise
