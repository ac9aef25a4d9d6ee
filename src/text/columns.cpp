/*
 * Pads, cuts and trims text by counting bytes, which matches screen columns for code page 437 text
 * but not for UTF-8.
 */
#include "text/columns.h"

#include "text/number_format.h"

namespace forkwise {

std::string right_aligned(std::string_view text, std::size_t width) {
  if (text.size() >= width) return std::string(text);
  return std::string(width - text.size(), ' ') + std::string(text);
}

std::string left_aligned(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string without_blanks(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  // Empty or all-blank text ends here; substr from npos would throw.
  if (start == std::string_view::npos) return {};
  return std::string(text.substr(start, text.find_last_not_of(' ') - start + 1));
}

std::string whole_number_text(float value) { return without_blanks(format_using("#####", value)); }

}  // namespace forkwise
