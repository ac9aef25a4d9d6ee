/*
 * Runs tables of typed lines through the text and the number parser and compares each result with
 * the expected value or refusal. Neither test needs a console, since both parsers take the line as
 * an argument.
 */
#include "console/line_input.h"

#include <gtest/gtest.h>

namespace forkwise {
namespace {

// nullopt means the line is refused, which differs from an accepted empty answer. A comma outside
// quotes refuses the line when text follows it, but a final comma is dropped.
TEST(TextAnswer, Rules) {
  struct Case {
    const char* line;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"  two words  ", "two words"},
      {"\t\nleading", "leading"},
      {"two, words", std::nullopt},
      {"\"two, words\"", "two, words"},
      {"  \"quoted\"   ", "quoted"},
      {"\"quoted\" x", std::nullopt},
      {"\"open quote", "open quote"},
      {"", ""},
      {"   ", ""},
      {"trailing comma,", "trailing comma"},
      {"MiXeD Case", "MiXeD Case"},
      {"\"\"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parse_text_answer(c.line), c.expected) << "[" << c.line << "]";
  }
}

// Blanks inside a number vanish, so "1 2" is 12; D works as an exponent letter, so "2D2" is 200,
// and an exponent without digits counts as zero. 1e39 overflows because a float ends near 3.4e38.
TEST(NumberAnswer, Rules) {
  struct Case {
    const char* line;
    float value;
    std::optional<NumberAnswerError> error;
  };
  const Case cases[] = {
      {"1 2", 12, std::nullopt},
      {"", 0, std::nullopt},
      {"   ", 0, std::nullopt},
      {"4", 4, std::nullopt},
      {"-2", -2, std::nullopt},
      {".5", 0.5f, std::nullopt},
      {"1.5e1", 15, std::nullopt},
      {"2D2", 200, std::nullopt},
      {"1e", 1, std::nullopt},
      {"abc", 0, NumberAnswerError::kRejected},
      {"12a", 0, NumberAnswerError::kRejected},
      {"1,2", 0, NumberAnswerError::kRejected},
      {"-", 0, NumberAnswerError::kRejected},
      {"1e39", 0, NumberAnswerError::kOverflow},
      {"-1e40", 0, NumberAnswerError::kOverflow},
      {"1e99999", 0, NumberAnswerError::kOverflow},
  };
  for (const auto& c : cases) {
    const NumberAnswer answer = parse_number_answer(c.line);
    EXPECT_EQ(answer.error, c.error) << "[" << c.line << "]";
    // The value is compared only for accepted lines; the 0 in the error rows is a filler.
    if (!c.error) {
      EXPECT_EQ(answer.value, c.value) << "[" << c.line << "]";
    }
  }
}

}  // namespace
}  // namespace forkwise
