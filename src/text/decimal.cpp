/*
 * Splits a text into a sign and two runs of digits, checks them against the caller's rule, and
 * converts them to a number only when asked. leading_decimal does the scan, and whole_decimal and
 * is_typed_number accept its result only if it used up the whole text. The runs are views into
 * that text, so each conversion starts from the digits as written. decimal_text goes the other
 * way, from a float to digits.
 */
#include "text/decimal.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace forkwise {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// "0" & whole & "." & places, for from_chars, which needs a digit first.
template <typename Number>
Number value_of(const Decimal& decimal) {
  std::string text = "0";
  text += decimal.whole;
  text += '.';
  text += decimal.places;
  Number value = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc::result_out_of_range) {
    // Hundreds of digits: past the largest number, or (all of them places
    // after zeros) below the smallest. Never 0 for a huge one, which would
    // pass every rule's `most`.
    const bool huge = decimal.whole.find_first_not_of('0') != std::string_view::npos;
    value = huge ? std::numeric_limits<Number>::infinity() : 0;
  }
  return decimal.negative ? -value : value;
}

}  // namespace

float Decimal::as_float() const { return value_of<float>(*this); }

double Decimal::as_double() const { return value_of<double>(*this); }

// Integer steps avoid binary rounding: "12.56" to 1 place goes 1, 12, 125 and drops the 6 without
// rounding. Missing places count as 0. Nothing here checks for overflow, so the caller's limit
// must keep the result within 64 bits.
std::int64_t Decimal::scaled(int to_places) const {
  std::int64_t value = 0;
  for (const char c : whole) value = value * 10 + (c - '0');
  for (int p = 0; p < to_places; ++p)
    value = value * 10 +
            (static_cast<std::size_t>(p) < places.size() ? places[static_cast<std::size_t>(p)] - '0' : 0);
  return negative ? -value : value;
}

// `length` is written only on success; a refused text leaves it as it was.
std::optional<Decimal> leading_decimal(std::string_view text, const DecimalRule& rule, std::size_t& length) {
  Decimal decimal;
  std::size_t at = 0;
  if (rule.minus == Minus::kAllowed && text.starts_with('-')) {
    decimal.negative = true;
    at = 1;
  }
  const std::size_t whole_start = at;
  while (at < text.size() && is_digit(text[at])) ++at;
  decimal.whole = text.substr(whole_start, at - whole_start);
  if (at < text.size() && text[at] == '.') {
    const std::size_t places_start = ++at;
    while (at < text.size() && is_digit(text[at])) ++at;
    decimal.places = text.substr(places_start, at - places_start);
  }
  // One side of the point may be empty, so "5." and ".5" pass, while "." and "-" do not.
  if (decimal.whole.empty() && decimal.places.empty()) return std::nullopt;
  if (rule.most_places >= 0 && decimal.places.size() > static_cast<std::size_t>(rule.most_places))
    return std::nullopt;
  // A number too long for a double converts to infinity, so it fails any limit set here.
  if (rule.most >= 0 && std::fabs(decimal.as_double()) > rule.most) return std::nullopt;
  length = at;
  return decimal;
}

std::optional<Decimal> whole_decimal(std::string_view text, const DecimalRule& rule) {
  std::size_t length = 0;
  const std::optional<Decimal> decimal = leading_decimal(text, rule, length);
  // "12a" yields 12 with length 2 of 3, so it is refused.
  if (!decimal || length != text.size()) return std::nullopt;
  return decimal;
}

bool is_typed_number(std::string_view text, Minus minus) {
  return whole_decimal(text, DecimalRule{minus}).has_value();
}

std::string decimal_text(float value) {
  if (!std::isfinite(value) || value == 0) return "0";  // and no "-0"
  // The largest float written out in full has 39 digits; the smallest, 45 places.
  std::array<char, 64> buffer{};
  const auto end =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed).ptr;
  return std::string(buffer.data(), end);
}

}  // namespace forkwise
