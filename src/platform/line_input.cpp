#include "platform/line_input.h"

#include <cmath>
#include <limits>

#include "text/number_format.h"

namespace forkwise {

namespace {

bool is_blank(char ch) { return ch == ' ' || ch == '\t' || ch == '\n'; }

}  // namespace

std::optional<std::string> parse_text_answer(std::string_view line) {
  std::size_t pos = 0;
  while (pos < line.size() && is_blank(line[pos])) ++pos;
  std::string_view rest = line.substr(pos);

  if (!rest.empty() && rest.front() == '"') {
    const std::size_t close = rest.find('"', 1);
    if (close == std::string_view::npos) return std::string(rest.substr(1));
    for (const char ch : rest.substr(close + 1)) {
      if (ch != ' ') return std::nullopt;
    }
    return std::string(rest.substr(1, close - 1));
  }

  const std::size_t comma = rest.find(',');
  if (comma != std::string_view::npos) {
    if (comma + 1 < rest.size()) return std::nullopt;
    rest = rest.substr(0, comma);
  }
  while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
  return std::string(rest);
}

NumberAnswer parse_number_answer(std::string_view line) {
  // Whitespace counts nowhere: read the answer without it.
  std::string text;
  for (const char ch : line) {
    if (!is_blank(ch)) text.push_back(ch);
  }
  std::size_t pos = 0;
  auto take = [&](auto fits) {
    const std::size_t start = pos;
    while (pos < text.size() && fits(text[pos])) ++pos;
    return pos - start;
  };
  auto digit = [](char ch) { return ch >= '0' && ch <= '9'; };
  auto sign = [&] {
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
  };

  sign();
  std::size_t count = take(digit);
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    count += take(digit);
  }
  if (count > 0 && pos < text.size() &&
      (text[pos] == 'e' || text[pos] == 'E' || text[pos] == 'd' || text[pos] == 'D')) {
    ++pos;
    sign();
    take(digit);
  }
  if (pos != text.size()) return {0, NumberAnswerError::kRejected};
  if (count == 0) {
    // A lone sign or point is not a number; nothing at all is zero.
    if (!text.empty()) return {0, NumberAnswerError::kRejected};
    return {0, std::nullopt};
  }

  // text_value reads this same pattern, and reads the point as the decimal
  // point whatever the locale says (strtod would not).
  const double value = text_value(text);
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
    return {0, NumberAnswerError::kOverflow};
  }
  return {static_cast<float>(value), std::nullopt};
}

}  // namespace forkwise
