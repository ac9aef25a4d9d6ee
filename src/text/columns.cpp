#include "text/columns.h"

#include "text/number_format.h"

namespace forkwise {

std::string right_aligned(std::string_view text, std::size_t width) {
  if (text.size() >= width) return std::string(text);
  return std::string(width - text.size(), ' ') + std::string(text);
}

std::string figure_column(std::string_view figure, std::size_t width) {
  if (width == 0) return {};
  if (figure.size() >= width || figure.find('%') != std::string_view::npos)
    return " " + std::string(width - 1, kOverflowMark);
  return right_aligned(figure, width);
}

std::string figure_or_mark(std::string_view figure) {
  if (figure.find('%') == std::string_view::npos) return std::string(figure);
  return std::string(5, kOverflowMark);
}

std::string left_aligned(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string whole_words(std::string_view text, std::size_t width) {
  if (text.size() <= width) return std::string(text);
  std::size_t end = width;
  // A cut just before a blank leaves the last word whole. A word longer than
  // half the row (a path, a command's words run together) is cut instead,
  // rather than leave the row half empty.
  if (text[width] != ' ') {
    const std::size_t blank = text.substr(0, width).find_last_of(' ');
    if (blank != std::string_view::npos && blank >= width / 2) end = blank;
  }
  while (end > 0 && text[end - 1] == ' ') --end;
  return std::string(text.substr(0, end == 0 ? width : end));
}

std::string without_blanks(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  // Empty or all-blank text ends here; substr from npos would throw.
  if (start == std::string_view::npos) return {};
  return std::string(text.substr(start, text.find_last_not_of(' ') - start + 1));
}

std::string whole_number_text(float value) { return without_blanks(format_using("#####", value)); }

}  // namespace forkwise
