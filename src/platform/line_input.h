// Reading a typed line as a text or a number answer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace forkwise {

// A text answer: leading blanks, tabs and line feeds skipped; a quoted text
// runs to the next quote (only blanks may follow it); otherwise the text up
// to a comma with trailing blanks removed. Empty when the answer is rejected
// (a comma that leaves more on the line, something after a closing quote).
std::optional<std::string> parse_text_answer(std::string_view line);

enum class NumberAnswerError { kRejected, kOverflow };

struct NumberAnswer {
  float value = 0;
  std::optional<NumberAnswerError> error;
};

// A number answer: blanks, tabs and line feeds ignored anywhere; an optional
// sign, digits with an optional point, an optional exponent (E or D); no
// digits gives 0; anything else left is rejected; beyond the 32-bit range
// is an overflow.
NumberAnswer parse_number_answer(std::string_view line);

}  // namespace forkwise
