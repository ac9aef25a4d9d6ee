/*
 * Prints one set of totals into a drawn box and reads the cells back, covering padding, rounding,
 * overflow, colour and the final cursor position.
 */
#include "screens/totals_screens.h"

#include <gtest/gtest.h>

#include <string>

#include "support/dialogue.h"
#include "support/scripted.h"

namespace forkwise {
namespace {

using testing::text_at;

TEST(ShowTotals, ValuesTooWideForTheirPictureShowTheOverflowInPlace) {
  ScriptedConsole s;
  s.console.locate(4, 1);
  draw_total_box(s.console);
  Totals totals;
  // Five columns hold up to 99999. 123456 does not fit, so it appears whole behind a "%", filling
  // columns 7 to 13 and ending before the label at 15.
  totals.nutrients = {123456, 7, 0.4f, 99999};
  // 2.25 is exact in binary, so "2.3" shows that a half rounds up here, not to even.
  totals.exchanges = {1000, 0.04f, 2.25f, 0, 0, 12.34f};
  s.console.color(3, 1);
  show_totals(s.console, totals, 0);

  const Screen& screen = s.console.screen();
  EXPECT_EQ(text_at(screen, 6, 7, 7), "%123456");
  EXPECT_EQ(text_at(screen, 7, 7, 5), "    7");
  EXPECT_EQ(text_at(screen, 8, 7, 5), "    0");
  EXPECT_EQ(text_at(screen, 9, 7, 5), "99999");
  EXPECT_EQ(text_at(screen, 7, 42, 7), "%1000.0");
  EXPECT_EQ(text_at(screen, 8, 42, 5), "  0.0");
  EXPECT_EQ(text_at(screen, 9, 42, 5), "  2.3");
  EXPECT_EQ(text_at(screen, 9, 62, 5), " 12.3");
  // The labels beside them stay.
  EXPECT_EQ(text_at(screen, 6, 15, 8), "Calories");
  EXPECT_EQ(text_at(screen, 7, 49, 5), "Bread");
  // Foreground only: the background in force stays.
  EXPECT_EQ(screen.cell(6, 7).foreground, 15);
  EXPECT_EQ(screen.cell(6, 7).background, 1);
  EXPECT_EQ(s.console.cursor_row(), 1);
  EXPECT_EQ(s.console.cursor_column(), 1);
}

}  // namespace
}  // namespace forkwise
