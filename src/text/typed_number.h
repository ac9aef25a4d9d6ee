// Whether a typed answer is a number as a person writes one.
#pragma once

#include <string_view>

namespace forkwise {

// Whether a minus sign may lead the number.
enum class Minus { kRefused, kAllowed };

// Digits with at most one point, led by one minus sign where `minus`
// allows it, and at least one digit. Nothing else: text_value would read
// "two" or "½" as 0, "1c" as 1 and "1e1" as 10, a number the person never
// meant.
bool is_typed_number(std::string_view text, Minus minus);

}  // namespace forkwise
