/*
 * Turns texts and floats into single CSV cells. Numbers go through std::to_chars or decimal_text,
 * so the locale never changes their point.
 */
#include "text/csv.h"

#include <array>
#include <charconv>

#include "text/decimal.h"

namespace forkwise {

std::string csv_field(std::string_view text) {
  const bool formula = !text.empty() &&
                       std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos &&
                       !is_typed_number(text, Minus::kAllowed);
  // The apostrophe goes in before the quoting test, so it lands inside the quotes: =A1,B1 becomes
  // "'=A1,B1".
  std::string cell(formula ? 1 : 0, '\'');
  cell.append(text.data(), text.size());
  if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
  std::string quoted = "\"";
  for (const char ch : cell) {
    if (ch == '"') quoted += '"';
    quoted += ch;
  }
  return quoted + '"';
}

std::string csv_number(float value) { return decimal_text(value); }

std::string csv_two_places(float value) {
  std::array<char, 64> buffer{};
  const auto end =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 2).ptr;
  return std::string(buffer.data(), end);
}

std::string csv_worked_out(float value) {
  // Two places are always written for a finite value, so stripping zeros stops at the point:
  // 100.00 gives 100, not 1.
  std::string text = csv_two_places(value);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

}  // namespace forkwise
