/*
 * Checks a typed text in one pass, without converting it.
 */
#include "text/typed_number.h"

namespace forkwise {

bool is_typed_number(std::string_view text, Minus minus) {
  if (minus == Minus::kAllowed && text.starts_with('-')) text.remove_prefix(1);
  bool digit = false;
  bool point = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // Refuses "", "-" and a lone point, while "5." and ".5" pass.
  return digit;
}

}  // namespace forkwise
