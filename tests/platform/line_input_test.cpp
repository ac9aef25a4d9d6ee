/*
 * Feeds typed lines to parse_text_answer and parse_number_answer from tables and compares each
 * result with the expected text, value or error. A mismatch prints the line in brackets, so that
 * blanks at its ends can be seen in the report. The last test parses numbers again under a
 * decimal-comma locale. LC_NUMERIC belongs to the whole process, so that test sets it back to "C"
 * before it ends.
 */
#include "platform/line_input.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace forkwise {
namespace {

TEST(TextAnswer, Rules) {
  struct Case {
    const char* line;
    std::optional<std::string> expected;
  };
  // No value means the line is refused. A comma inside quotes is kept, a comma between words
  // refuses the line, and one at the very end is dropped. A quote left open runs to the end of the
  // line.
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

TEST(NumberAnswer, Rules) {
  struct Case {
    const char* line;
    float value;
    std::optional<NumberAnswerError> error;
  };
  // Blanks inside a number are skipped, so "1 2" is 12, and D marks an exponent as E does. 1e39 is
  // too large for a float, whose limit is about 3.4e38, though a double could hold it.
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
    // The 0 in the rows with an error only fills the field and is not compared.
    if (!c.error) {
      EXPECT_EQ(answer.value, c.value) << "[" << c.line << "]";
    }
  }
}

// Sets LC_NUMERIC to a locale with a decimal comma, as the terminal backend's
// setlocale(LC_ALL, "") does for a German user. Where none is installed, one
// is built for the test in `folder`. False when there is no such locale.
bool use_decimal_comma_locale(const std::filesystem::path& folder) {
  // A successful setlocale has already switched the locale, so a true result leaves the comma in
  // force for the caller. A null result leaves the locale as it was.
  auto has_comma = [](const char* name) {
    return std::setlocale(LC_NUMERIC, name) != nullptr &&
           std::string_view(std::localeconv()->decimal_point) == ",";
  };
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
    if (has_comma(name)) return true;
  }
  const std::string command =
      "localedef -i de_DE -f UTF-8 '" + (folder / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return false;
  ::setenv("LOCPATH", folder.c_str(), 1);
  // This has to follow the setting of LOCPATH, where glibc looks for the locale just built.
  return has_comma("de_DE.UTF-8");
}

TEST(NumberAnswer, ThePointIsTheDecimalPointInEveryLocale) {
  // mkdtemp replaces the six X's in place, so afterwards this string holds the folder's real name.
  std::string pattern = (std::filesystem::temp_directory_path() / "forkwise-locale-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const bool comma = use_decimal_comma_locale(pattern);
  struct Case {
    const char* line;
    float value;
  };
  const Case cases[] = {{"1.5", 1.5f}, {".25", 0.25f}, {"2.5e1", 25}, {"-0.5", -0.5f}};
  for (const auto& c : cases) {
    const NumberAnswer answer = parse_number_answer(c.line);
    EXPECT_EQ(answer.error, std::nullopt) << c.line;
    EXPECT_EQ(answer.value, c.value) << c.line;
  }
  std::setlocale(LC_NUMERIC, "C");
  std::filesystem::remove_all(pattern);
  // Skipping returns from the test, so it comes after the locale and the folder are dealt with.
  // The checks above have run in either case.
  if (!comma) GTEST_SKIP() << "no locale with a decimal comma could be had";
}

}  // namespace
}  // namespace forkwise
