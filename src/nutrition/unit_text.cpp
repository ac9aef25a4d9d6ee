#include "nutrition/unit_text.h"

#include <optional>

#include "text/decimal.h"

namespace forkwise {

namespace {

// The number at the start of `text` from `pos` on: digits with at most one
// point. Nothing when there is no digit; `pos` moves past it when found.
std::optional<double> leading_number(std::string_view text, std::size_t& pos) {
  std::size_t length = 0;
  const auto number = leading_decimal(text.substr(pos), DecimalRule{}, length);
  if (!number) return std::nullopt;
  pos += length;
  return number->as_double();
}

// The denominator of a fraction whose numerator ends at `pos` ("/2"), or
// nothing when no slash and digits follow; `pos` moves past it when found.
std::optional<double> read_denominator(std::string_view text, std::size_t& pos) {
  if (pos >= text.size() || text[pos] != '/') return std::nullopt;
  std::size_t at = pos + 1;
  const std::optional<double> below = leading_number(text, at);
  if (below) pos = at;
  return below;
}

}  // namespace

UnitParts split_unit(std::string_view unit) {
  UnitParts parts{" ", " "};
  for (const char c : unit) {
    if (c == ' ') break;
    if (c == '.' || c == '/' || (c >= '0' && c <= '9')) parts.number += c;
  }
  for (const char c : unit) {
    if (c != '.' && c != ' ' && c != '/' && !(c >= '0' && c <= '9')) parts.word += c;
  }
  return parts;
}

double unit_amount(std::string_view unit) {
  std::size_t pos = 0;
  while (pos < unit.size() && unit[pos] == ' ') ++pos;
  const std::optional<double> first = leading_number(unit, pos);
  // A unit without a number ("cup") is one of its measure.
  if (!first) return 1.0;
  const double first_value = *first;

  // A zero denominator ("1/0") leaves the number before it, never a division.
  if (const auto below = read_denominator(unit, pos)) {
    return *below == 0 ? first_value : first_value / *below;
  }
  // "1 1/2": a whole number, a blank, a fraction.
  if (pos < unit.size() && unit[pos] == ' ') {
    std::size_t at = pos + 1;
    if (const std::optional<double> above = leading_number(unit, at)) {
      const auto below = read_denominator(unit, at);
      if (below && *below != 0) return first_value + *above / *below;
    }
  }
  return first_value;
}

}  // namespace forkwise
