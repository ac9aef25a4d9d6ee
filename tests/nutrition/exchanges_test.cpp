/*
 * Checks the arithmetic on the six food exchanges, field by field, through a table of small
 * computations and their expected results. A separate test pins down how division rounds.
 */
#include "nutrition/exchanges.h"

#include <gtest/gtest.h>

#include <functional>

namespace forkwise {
namespace {

// Six different values, so a field read or written in another's place shows.
constexpr Exchanges kA{1, 2, 3, 4, 5, 6};
// These values are exact in binary, as are the results built from them, so the tests can compare
// with == and need no tolerance.
constexpr Exchanges kB{0.5f, 4, 0.25f, 1, 8, 2};

struct ArithmeticCase {
  const char* label;
  std::function<Exchanges()> compute;
  Exchanges want;
};

TEST(Exchanges, ArithmeticKeepsEachExchangeInItsPlace) {
  const ArithmeticCase cases[] = {
      {"a + b", [] { return kA + kB; }, {1.5f, 6, 3.25f, 5, 13, 8}},
      {"b + a", [] { return kB + kA; }, {1.5f, 6, 3.25f, 5, 13, 8}},
      // Nothing is clamped: what was eaten beyond the plan is negative.
      {"a - b", [] { return kA - kB; }, {0.5f, -2, 2.75f, 3, -3, 4}},
      {"b - a", [] { return kB - kA; }, {-0.5f, 2, -2.75f, -3, 3, -4}},
      {"a * 2", [] { return kA * 2; }, {2, 4, 6, 8, 10, 12}},
      {"2 * a", [] { return 2 * kA; }, {2, 4, 6, 8, 10, 12}},
      {"a * -0.5", [] { return kA * -0.5f; }, {-0.5f, -1, -1.5f, -2, -2.5f, -3}},
      {"a / 4", [] { return kA / 4; }, {0.25f, 0.5f, 0.75f, 1, 1.25f, 1.5f}},
      {"a += b",
       [] {
         // kA is constant, so the compound operators work on a copy.
         Exchanges x = kA;
         x += kB;
         return x;
       },
       {1.5f, 6, 3.25f, 5, 13, 8}},
      {"a -= b",
       [] {
         Exchanges x = kA;
         x -= kB;
         return x;
       },
       {0.5f, -2, 2.75f, 3, -3, 4}},
      {"plan - eaten + eaten", [] { return kA - kB + kB; }, kA},
      {"floored",
       [] {
         // Negative values become 0, even one as small as -0.001, while 2 and 3 pass unchanged.
         return floored_at_zero({-1, 0, 2, -0.001f, 3, -7});
       },
       {0, 0, 2, 0, 3, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const Exchanges got = c.compute();
    // Comparing each field by name shows which exchange is wrong.
    EXPECT_EQ(got.bread, c.want.bread);
    EXPECT_EQ(got.meat, c.want.meat);
    EXPECT_EQ(got.fat, c.want.fat);
    EXPECT_EQ(got.milk, c.want.milk);
    EXPECT_EQ(got.vegetable, c.want.vegetable);
    EXPECT_EQ(got.fruit, c.want.fruit);
  }
}

TEST(Exchanges, DivisionIsExactNotByTheReciprocal) {
  // 0.3f / 3 is exactly 0.1f; 0.3f * (1 / 3.f) is one step above it.
  const Exchanges x = Exchanges{0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f} / 3;
  // The extra parentheses keep the preprocessor from taking the commas in the braces as macro
  // arguments.
  EXPECT_EQ(x, (Exchanges{0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}));
}

}  // namespace
}  // namespace forkwise
