/*
 * Tests the two readings of a food's unit text: its split into number and word by split_unit, and
 * the amount it leads with by unit_amount.
 */
#include "nutrition/unit_text.h"

#include <gtest/gtest.h>

namespace forkwise {
namespace {

TEST(SplitUnit, NumberAndWordParts) {
  struct Case {
    const char* unit;
    const char* number;
    const char* word;
  };
  const Case cases[] = {
      {"1 cup", " 1", " cup"},  {"1/2 c", " 1/2", " c"}, {".5 oz", " .5", " oz"},
      {"1.5oz", " 1.5", " oz"}, {"1 1/2", " 1", " "},    {"12 ea", " 12", " ea"},
      {"c1up ", " 1", " cup"},  {" 1 c ", " ", " c"},    {"", " ", " "},
  };
  for (const Case& c : cases) {
    // Both parts begin with a blank even when nothing else was found, as for an empty unit.
    const UnitParts parts = split_unit(c.unit);
    EXPECT_EQ(parts.number, c.number) << "[" << c.unit << "]";
    EXPECT_EQ(parts.word, c.word) << "[" << c.unit << "]";
  }
}

// A fraction is added to the whole before it, 1 + 1/2 = 1.5; a fraction over zero is ignored, so
// "2 1/0" is 2, and no number means 1.
TEST(UnitAmount, LeadingNumberWithFractions) {
  struct Case {
    const char* unit;
    double amount;
  };
  const Case cases[] = {
      {"1 cup", 1},    {"1/2 c", 0.5},  {"1 1/2", 1.5}, {".5 oz", 0.5},     {"1.5oz", 1.5}, {"12 oz", 12},
      {"3/4  ", 0.75}, {".25 c", 0.25}, {"1/0 c", 1},   {"2 1/0", 2},       {"1 oz ", 1},   {"2/ c ", 2},
      {"cup  ", 1},    {"", 1},         {" 2 c ", 2},   {"1/3 c", 1.0 / 3},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(unit_amount(c.unit), c.amount) << "[" << c.unit << "]";
}

}  // namespace
}  // namespace forkwise
