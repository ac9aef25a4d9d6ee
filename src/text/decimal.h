// Decimals as a person types them and as the files hold them: digits with
// at most one point, a leading minus only where a reader allows it, never an
// exponent. Every screen and every file reads its numbers here, each with
// the limits of its own field, so that what a screen takes its file reads
// back; and every file writes its numbers with decimal_text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace forkwise {

// Whether a minus sign may lead the number.
enum class Minus { kRefused, kAllowed };

// What a reader takes beyond the digits and the point.
struct DecimalRule {
  Minus minus = Minus::kRefused;
  int most_places = -1;  // digits after the point; -1 for any number of them
  double most = -1;      // the largest value either side of 0; -1 for no limit
};

// A decimal as read: its parts as they stand in the text, which must
// outlive it.
struct Decimal {
  bool negative = false;
  std::string_view whole;   // the digits before the point, maybe none
  std::string_view places;  // the digits after it, maybe none

  // The nearest value of each type, each read straight from the digits.
  float as_float() const;
  double as_double() const;
  // The value in units of 10^-places, cut after that many places
  // ("12.56" with 3 is 12560). Meant for values within a rule's `most`.
  std::int64_t scaled(int places) const;
};

// The decimal at the front of `text` and, in `length`, how many characters
// it takes. Nothing when the text does not start with one (no digit), or
// when it breaks the rule: a minus not allowed, more places, a larger value.
std::optional<Decimal> leading_decimal(std::string_view text, const DecimalRule& rule, std::size_t& length);

// The whole text as one decimal under the rule.
std::optional<Decimal> whole_decimal(std::string_view text, const DecimalRule& rule);

// Digits with at most one point, led by one minus sign where `minus`
// allows it, and at least one digit. Nothing else: text_value would read
// "two" or "½" as 0, "1c" as 1 and "1e1" as 10, a number the person never
// meant.
bool is_typed_number(std::string_view text, Minus minus);

// The shortest plain decimal that reads back as `value`: "1500", "0.25",
// "0.00001", never an exponent. A value that is not finite has no text and
// gives "0"; the files' readers never take one.
std::string decimal_text(float value);

}  // namespace forkwise
