#include "text/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

// Both renderings work on decimal digit strings rather than on binary
// arithmetic, so that what the screen shows depends only on the digits of
// the stored value. std::to_chars and std::from_chars are used instead of
// printf and strtod because they ignore the locale: the console sets one
// for wide characters, and a decimal comma must never reach the screen.

namespace forkwise {
namespace {

// value = 0.d1d2d3... x 10^k; no leading or trailing zeros in `d`.
// An empty `d` is zero.
struct Digits {
  std::string d;
  int k = 0;
};

void strip_trailing_zeros(Digits& x) {
  while (!x.d.empty() && x.d.back() == '0') x.d.pop_back();
  if (x.d.empty()) x.k = 0;
}

// The 16 significant digits of the exact value of `a` (finite, a >= 0),
// correctly rounded from the exact binary value.
Digits exact_digits(double a) {
  Digits x;
  if (a == 0) return x;
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 15);
  // "d.ddddddddddddddde+XX"
  std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
  x.d.push_back(s[0]);
  std::size_t pos = 2;
  while (pos < s.size() && s[pos] != 'e') x.d.push_back(s[pos++]);
  int exponent = 0;
  std::from_chars(s.data() + pos + (s[pos + 1] == '+' ? 2 : 1), s.data() + s.size(), exponent);
  x.k = exponent + 1;
  strip_trailing_zeros(x);
  return x;
}

// Keep `m` significant digits: only the first dropped digit decides, 5 or
// more rounds up. m == 0 keeps nothing but may still round up to one unit
// of the next place; m < 0 means the value is below half of that unit.
Digits round_keep(Digits x, long m) {
  if (m >= static_cast<long>(x.d.size())) return x;
  if (m < 0) return Digits{};
  const bool up = x.d[static_cast<std::size_t>(m)] >= '5';
  x.d.resize(static_cast<std::size_t>(m));
  if (up) {
    long i = m - 1;
    for (; i >= 0; --i) {
      char& c = x.d[static_cast<std::size_t>(i)];
      if (c == '9') {
        c = '0';
      } else {
        ++c;
        break;
      }
    }
    if (i < 0) {  // carried out of the first digit
      x.d.insert(x.d.begin(), '1');
      ++x.k;
    }
  }
  strip_trailing_zeros(x);
  return x;
}

// Exponent as shown: sign, then at least two digits.
std::string exponent_text(long e) {
  std::string s(1, e < 0 ? '-' : '+');
  std::string mag = std::to_string(e < 0 ? -e : e);
  if (mag.size() < 2) s.push_back('0');
  return s + mag;
}

// Non-finite values never come from the program's own data; they are shown
// as a word so that a fault is visible rather than a crash.
const char* non_finite_word(double value) { return std::isnan(value) ? "nan" : "inf"; }

std::string format_free(double value, int precision, char letter) {
  std::string out(1, value < 0 ? '-' : ' ');  // -0.0 is shown as zero
  if (!std::isfinite(value)) return out + non_finite_word(value) + ' ';
  Digits x = round_keep(exact_digits(std::fabs(value)), precision);
  if (x.d.empty()) return out + "0 ";

  const int n = static_cast<int>(x.d.size());
  const int k = x.k;
  const int places = k <= 0 ? n - k : (n > k ? n - k : 0);
  if (k <= precision && places <= precision) {
    if (k <= 0) {
      out += '.';
      out.append(static_cast<std::size_t>(-k), '0');
      out += x.d;
    } else if (n <= k) {
      out += x.d;
      out.append(static_cast<std::size_t>(k - n), '0');
    } else {
      out.append(x.d, 0, static_cast<std::size_t>(k));
      out += '.';
      out.append(x.d, static_cast<std::size_t>(k));
    }
  } else {
    out += x.d[0];
    if (n > 1) {
      out += '.';
      out.append(x.d, 1);
    }
    out += letter;
    out += exponent_text(k - 1);
  }
  return out + ' ';
}

// Digit at place `i` of 0.d1d2... (i = 0 is d1), zero outside the digits.
char digit_at(const Digits& x, long i) {
  if (i < 0 || i >= static_cast<long>(x.d.size())) return '0';
  return x.d[static_cast<std::size_t>(i)];
}

}  // namespace

std::string format_number(float value) { return format_free(value, 7, 'E'); }
std::string format_number(double value) { return format_free(value, 16, 'D'); }

std::string format_using(std::string_view picture, float value) {
  // The float's exact value, so its digits are the float's own.
  return format_using(picture, static_cast<double>(value));
}

std::string format_using(std::string_view picture, double value) {
  // Positions are the '#'s before the first '.' and after it; any other
  // character in the picture is not a position.
  long p = 0;
  long d = 0;
  bool after_point = false;
  for (char c : picture) {
    if (c == '.') after_point = true;
    if (c == '#') ++(after_point ? d : p);
  }
  const bool negative = value < 0;  // -0.0 is shown as zero
  if (!std::isfinite(value)) return std::string("%") + (negative ? "-" : "") + non_finite_word(value);

  const Digits exact = exact_digits(std::fabs(value));
  const Digits r = round_keep(exact, static_cast<long>(exact.k) + d);

  std::string integer;
  if (!r.d.empty() && r.k > 0)
    for (long i = 0; i < r.k; ++i) integer += digit_at(r, i);
  std::string decimals;
  for (long i = 0; i < d; ++i) decimals += digit_at(r, r.k + i);
  const std::string point_part = d > 0 ? "." + decimals : std::string();
  const std::string sign = negative ? "-" : "";

  const long needed = static_cast<long>(integer.size()) + (negative ? 1 : 0);
  if (needed <= p) {
    const bool zero = integer.empty() && needed < p;
    std::string out(static_cast<std::size_t>(p - needed - (zero ? 1 : 0)), ' ');
    return out + sign + (zero ? "0" : integer) + point_part;
  }
  if (needed - p <= 4) return "%" + sign + integer + point_part;

  // Far too wide: the picture's shape with an exponent. p - 1 digits stand
  // before the point (the first position is kept for the sign), at least
  // one; with the d decimals they are the significant digits shown, and
  // the exponent makes digits x 10^e equal the value. "#####" shows 1.5e10
  // as "% 1500E+07", "###.#" as "% 15.0E+09".
  const long q = p > 1 ? p - 1 : 1;
  const Digits s = round_keep(exact, q + d);
  std::string mantissa;
  for (long i = 0; i < q; ++i) mantissa += digit_at(s, i);
  const long blanks = p - q - (negative ? 1 : 0);
  std::string out = "%";
  if (blanks > 0) out.append(static_cast<std::size_t>(blanks), ' ');
  out += sign + mantissa;
  if (d > 0) {
    out += '.';
    for (long i = 0; i < d; ++i) out += digit_at(s, q + i);
  }
  return out + 'E' + exponent_text(static_cast<long>(s.k) - q);
}

double text_value(std::string_view text) {
  std::size_t i = 0;
  auto skip_blanks = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  };
  auto is_digit = [](char c) { return c >= '0' && c <= '9'; };

  skip_blanks();
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }

  // Significant digits (leading zeros dropped) and how many of the digits
  // read stand before the point once those zeros are gone: value =
  // 0.significant x 10^point_shift x 10^exponent.
  std::string significant;
  std::int64_t point_shift = 0;
  bool seen_point = false;
  for (;;) {
    skip_blanks();
    if (i >= text.size()) break;
    const char c = text[i];
    if (is_digit(c)) {
      if (!significant.empty() || c != '0') significant += c;
      if (!seen_point && !significant.empty()) ++point_shift;
      if (seen_point && significant.empty()) --point_shift;
      ++i;
    } else if (c == '.' && !seen_point) {
      seen_point = true;
      ++i;
    } else {
      break;
    }
  }
  if (significant.empty()) return 0.0;  // no digit, or only zeros

  // The exponent is read with saturation: past a few hundred the result is
  // already infinite or zero, so a long run of digits neither overflows
  // nor changes the outcome.
  constexpr std::int64_t kCap = 100000;
  std::int64_t exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    ++i;
    skip_blanks();
    bool exp_negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      exp_negative = text[i] == '-';
      ++i;
    }
    for (;;) {
      skip_blanks();
      if (i >= text.size() || !is_digit(text[i])) break;
      if (exponent < kCap) exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
    if (exp_negative) exponent = -exponent;
  }

  std::int64_t scale = point_shift + exponent;
  if (scale > kCap) scale = kCap;
  if (scale < -kCap) scale = -kCap;
  // Too large gives infinity, too small gives zero, as the nearest double.
  if (scale > 400)
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  if (scale < -400) return 0.0;

  const std::string canonical = "0." + significant + "e" + std::to_string(scale);
  double result = 0;
  const auto res = std::from_chars(canonical.data(), canonical.data() + canonical.size(), result);
  if (res.ec == std::errc::result_out_of_range) {
    // from_chars leaves the result alone here; the side is known from scale.
    result = scale > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  if (result == 0) return 0.0;  // no negative zero
  return negative ? -result : result;
}

}  // namespace forkwise
