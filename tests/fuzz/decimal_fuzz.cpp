// The one decimal reader with any text: it reads only what its rule allows,
// the same number wherever the text ends after it, its value within the
// rule's limits and as many units as it shows; and every value written by
// decimal_text reads back as that very value.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "text/decimal.h"

namespace {

void check(bool ok, const char* what, std::string_view text) {
  if (ok) return;
  std::fprintf(stderr, "%s: '%.*s'\n", what, static_cast<int>(text.size()), text.data());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace forkwise;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const DecimalRule rules[] = {{Minus::kRefused, -1, -1},
                               {Minus::kAllowed, -1, -1},
                               {Minus::kRefused, 2, 99},
                               {Minus::kAllowed, 1, 1000}};
  for (const DecimalRule& rule : rules) {
    const std::optional<Decimal> whole = whole_decimal(text, rule);
    if (rule.most_places < 0 && rule.most < 0)
      check(whole.has_value() == is_typed_number(text, rule.minus), "a typed number is not read", text);
    if (!whole) continue;
    check(is_typed_number(text, rule.minus), "read what is no typed number", text);
    check(rule.minus == Minus::kAllowed || !whole->negative, "a minus read where it is refused", text);
    check(rule.most_places < 0 || static_cast<int>(whole->places.size()) <= rule.most_places,
          "too many places", text);
    const double value = whole->as_double();
    check(std::isfinite(value) || rule.most < 0, "a value beyond the limit", text);
    check(rule.most < 0 || std::fabs(value) <= rule.most, "a value beyond the limit", text);
    // Ended by anything that is no part of a number, it is the same number.
    std::size_t length = 0;
    const std::string more = std::string(text) + " x";
    const std::optional<Decimal> leading = leading_decimal(more, rule, length);
    check(leading && length == text.size() && leading->as_double() == value, "another number before a blank",
          text);
    if (rule.most >= 0) {
      const std::int64_t units = whole->scaled(3);
      check(std::fabs(static_cast<double>(units) - value * 1000) <= 0.5 + std::fabs(value) * 1e-12,
            "not as many units as it shows", text);
    }
    // Written again, it reads as the same float.
    const float as_float = whole->as_float();
    if (std::isfinite(as_float)) {
      const std::string again = decimal_text(as_float);
      const std::optional<Decimal> back = whole_decimal(again, {Minus::kAllowed, -1, -1});
      check(back && back->as_float() == as_float, "written again it reads otherwise", again);
    }
  }
  // Any float, as the files write it.
  if (size >= sizeof(float)) {
    float raw;
    std::memcpy(&raw, data, sizeof raw);
    if (std::isfinite(raw)) {
      const std::string written = decimal_text(raw);
      const std::optional<Decimal> back = whole_decimal(written, {Minus::kAllowed, -1, -1});
      check(back && back->as_float() == raw, "a float written reads otherwise", written);
    }
  }
  return 0;
}
