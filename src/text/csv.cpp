#include "text/csv.h"

#include <array>
#include <charconv>

#include "text/decimal.h"

namespace forkwise {

std::string csv_field(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char ch : text) {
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
  std::string text = csv_two_places(value);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

}  // namespace forkwise
