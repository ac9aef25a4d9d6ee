/*
 * Pins what happens at a column's edge: right_aligned lets long text run over, while left_aligned
 * cuts it to the width.
 */
#include "text/columns.h"

#include <gtest/gtest.h>

namespace forkwise {
namespace {

TEST(Columns, AFigureWiderThanItsColumnKeepsEveryDigit) {
  EXPECT_EQ(right_aligned("2.0", 6), "   2.0");
  EXPECT_EQ(right_aligned("10.2/10.5", 8), "10.2/10.5");
  EXPECT_EQ(left_aligned("Breakfast", 4), "Brea");
  EXPECT_EQ(left_aligned("Tea", 5), "Tea  ");
  EXPECT_EQ(whole_number_text(18.7f), "19");
  EXPECT_EQ(without_blanks("   "), "");
}

}  // namespace
}  // namespace forkwise
