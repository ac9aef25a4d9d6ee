// Numbers as the screens and reports show them, and digit texts read back.
#pragma once

#include <string>
#include <string_view>

namespace forkwise {

// The free form: a sign position ("-" or a blank), the digits, one trailing
// blank. 7 significant digits for a 32-bit value ("E" exponent), 16 for a
// 64-bit value ("D" exponent).
std::string format_number(float value);
std::string format_number(double value);

// The value right-aligned in a picture of "#" positions with at most one
// ".": "#####", "###.#", "####.#", "###.##". A value too wide is shown in
// the overflow form, led by "%".
std::string format_using(std::string_view picture, float value);
std::string format_using(std::string_view picture, double value);

// The value of the number at the start of a text: blanks anywhere are
// skipped, the reading stops at the first character that does not fit.
// 0 when there is no digit.
double text_value(std::string_view text);

}  // namespace forkwise
