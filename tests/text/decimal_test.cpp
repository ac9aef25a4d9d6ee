/*
 * Pins how typed decimals are checked, read and written back. The first test covers the shape of
 * the text alone; the next two add a rule's limits, for a whole text and for a number at the start
 * of one. The last writes floats as text and feeds it to the same reader, so writer and reader
 * must agree.
 */
#include "text/decimal.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace forkwise {
namespace {

TEST(TypedNumber, DigitsWithOnePointAndALeadingMinus) {
  struct Case {
    const char* text;
    bool with_minus;  // taken where a minus is allowed
    bool without;     // taken where it is not
  };
  // One side of the point may be empty but not both: ".5" and "12." pass, "." and "-." fail. The
  // two columns differ only for a well-formed number with a leading minus.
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

TEST(Decimal, ReadsUnderEachCallersLimits) {
  struct Case {
    std::string text;
    DecimalRule rule;
    std::optional<double> value;  // nothing where the rule refuses the text
  };
  // At most 3 decimals and a largest value of 99, which itself passes: 99.001 is refused for its
  // size, 0.0001 for its fourth decimal.
  const DecimalRule plan{Minus::kRefused, 3, 99};
  // The limit holds on both sides of zero, so -9999 passes and -10000 does not.
  const DecimalRule diary{Minus::kAllowed, 3, 9999};
  const Case cases[] = {
      {"99", plan, 99},
      {"99.001", plan, std::nullopt},
      {"0.125", plan, 0.125},
      {"0.0001", plan, std::nullopt},
      {".5", plan, 0.5},
      {"2.", plan, 2},
      {"-1", plan, std::nullopt},
      {"1e1", plan, std::nullopt},
      {"9999", diary, 9999},
      {"-9999", diary, -9999},
      {"9999.001", diary, std::nullopt},
      {"-10000", diary, std::nullopt},
      {"nan", diary, std::nullopt},
      {"inf", diary, std::nullopt},
      {"0x10", diary, std::nullopt},
      {"00000000000000000000000000000000000000000000000001", diary, 1},
      {"123456789012345678901234567890", DecimalRule{}, 123456789012345678901234567890.0},
      // Past the largest double: refused by a limit, never read as 0.
      {std::string(400, '8'), diary, std::nullopt},
      {"0." + std::string(400, '0') + "1", DecimalRule{Minus::kRefused, -1, 1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<Decimal> read = whole_decimal(c.text, c.rule);
    // Must stop the test on a mismatch, since *c.value below needs a value to be there.
    ASSERT_EQ(read.has_value(), c.value.has_value());
    if (read) {
      EXPECT_EQ(read->as_double(), *c.value);
    }
  }
}

TEST(Decimal, TheLeadingDecimalLeavesTheRestAndGivesThousandths) {
  std::size_t length = 0;
  const auto amount = leading_decimal("12.56 cup", DecimalRule{Minus::kRefused, 3, 1000}, length);
  ASSERT_TRUE(amount);
  // Five characters, "12.56": the blank and the unit are left to the caller.
  EXPECT_EQ(length, 5u);
  // Thousandths as a whole number, with the missing third decimal filled in: 12.56 gives 12560.
  EXPECT_EQ(amount->scaled(3), 12560);
  EXPECT_EQ(amount->as_float(), 12.56f);
  // A number over the limit is refused outright, not shortened to the 1000 that would fit.
  EXPECT_FALSE(leading_decimal("1000.5 g", DecimalRule{Minus::kRefused, 3, 1000}, length));
  EXPECT_FALSE(leading_decimal("cup", DecimalRule{}, length));
  // The default rule takes no minus, which is why the values read back in the next test are all
  // positive.
  EXPECT_FALSE(leading_decimal("-1", DecimalRule{}, length));
}

TEST(Decimal, WritesWithoutAnExponentWhatReadsBack) {
  struct Case {
    float value;
    const char* text;
  };
  // Negative zero loses its sign, and infinity, which has no digits to write, becomes "0".
  const Case cases[] = {
      {1e-05f, "0.00001"},
      {1500, "1500"},
      {0.1f, "0.1"},
      {-2.5f, "-2.5"},
      {-0.0f, "0"},
      {1e10f, "10000000000"},
      {std::numeric_limits<float>::max(), "340282346638528859811704183484516925440"},
      {std::numeric_limits<float>::infinity(), "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(decimal_text(c.value), c.text);
  for (const float value : {1e-05f, 0.1f, 1.0f / 3, 12.56f, 9999.999f, 1e-30f}) {
    const std::string text = decimal_text(value);
    const auto back = whole_decimal(text, DecimalRule{});
    ASSERT_TRUE(back) << text;
    // Compared exactly, so the text must carry enough digits to find the same float again, even
    // for 1.0f / 3.
    EXPECT_EQ(back->as_float(), value);
  }
}

}  // namespace
}  // namespace forkwise
