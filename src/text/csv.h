// CSV as RFC 4180 writes it, for the tools that hand their data to a
// spreadsheet: fields quoted where they need it, lines ended by CR LF, and
// numbers with a decimal point whatever the locale.
#pragma once

#include <string>
#include <string_view>

namespace forkwise {

inline constexpr std::string_view kCsvLineEnd = "\r\n";

// One field: in double quotes, the quotes inside doubled, when it holds a
// comma, a double quote, a CR or an LF; else as it is. A text a spreadsheet
// would run as a formula (one that starts with "=", "+", "-", "@", a tab or
// a CR, and is not a plain number such as "-1") is led by an apostrophe, so
// that it shows as the text it is.
std::string csv_field(std::string_view text);

// The shortest text that reads back as the same value, never with an
// exponent (a spreadsheet may read "1e-05" as a text).
std::string csv_number(float value);

// The value with two decimal places.
std::string csv_two_places(float value);

// The value to two decimal places at most, without trailing zeros: a
// figure worked out from others (49.17, not the 49.170002 of its float).
std::string csv_worked_out(float value);

}  // namespace forkwise
