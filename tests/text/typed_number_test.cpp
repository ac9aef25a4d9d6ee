/*
 * Runs one table of strings through is_typed_number twice, with a minus allowed and with it
 * refused, and compares both answers.
 */
#include "text/typed_number.h"

#include <gtest/gtest.h>

namespace forkwise {
namespace {

TEST(TypedNumber, DigitsWithOnePointAndALeadingMinus) {
  struct Case {
    const char* text;
    bool with_minus;  // taken where a minus is allowed
    bool without;     // taken where it is not
  };
  // At least one digit is needed, so ".5" and "12." pass while "." and "-." fail. A minus counts
  // only as the first character, which is why "1-" and "--1" fail even where it is allowed.
  const Case cases[] = {
      {"1", true, true},      {"1.25", true, true},  {".5", true, true},    {"12.", true, true},
      {"0007", true, true},   {"-1", true, false},   {"-.5", true, false},  {"", false, false},
      {"-", false, false},    {".", false, false},   {"-.", false, false},  {"1.2.", false, false},
      {"--1", false, false},  {"1-", false, false},  {"+1", false, false},  {"1e1", false, false},
      {"1E+2", false, false}, {"1c", false, false},  {"two", false, false}, {"\xAB", false, false},
      {" 1", false, false},   {"1 5", false, false}, {"0x1", false, false}, {"1,5", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_typed_number(c.text, Minus::kAllowed), c.with_minus) << '"' << c.text << '"';
    EXPECT_EQ(is_typed_number(c.text, Minus::kRefused), c.without) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace forkwise
