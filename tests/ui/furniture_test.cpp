// The screen furniture every room draws: banner and frame.
#include <gtest/gtest.h>

#include "support/scripted.h"
#include "text/cp437.h"
#include "ui/banner.h"
#include "ui/screen_frame.h"

namespace forkwise {
namespace {

// The glyph comes as a string because a box character takes several bytes in UTF-8 and would not
// fit in one char. A count of 0 or less gives an empty string.
std::string repeat(std::string_view glyph, int count) {
  std::string run;
  for (int i = 0; i < count; ++i) run += glyph;
  return run;
}

TEST(Banner, RowsHaveTheirWidthsAndOnlyBoxCharacters) {
  // Widths are counted after to_cp437, where a character is one byte. Row 1 has 56 because it ends
  // in the two letters TM.
  const std::size_t widths[] = {56, 53, 53};
  for (std::size_t i = 0; i < kBannerRows.size(); ++i) {
    std::string row = to_cp437(kBannerRows[i]);
    EXPECT_EQ(row.size(), widths[i]) << "row " << i + 1;
    if (i == 0) {
      ASSERT_EQ(row.substr(row.size() - 2), "TM");
      row.resize(row.size() - 2);
    }
    for (const char ch : row) {
      // Where char is signed, codes from 128 up would be negative and fall outside the range
      // check.
      const auto code = static_cast<unsigned char>(ch);
      EXPECT_TRUE(code == ' ' || (code >= 179 && code <= 218))
          << "row " << i + 1 << " has code " << int(code);
    }
  }
}

TEST(Banner, FillsThreeRowsFromColumn14OfTheCurrentRow) {
  ScriptedConsole s;
  // Column 40 shows that the banner keeps the current row but ignores the current column.
  s.console.locate(5, 40);
  s.console.color(3);
  draw_banner(s.console);
  const Screen& screen = s.console.screen();
  for (int i = 0; i < 3; ++i) {
    const int row = 5 + i;
    EXPECT_EQ(screen_row(screen, row).substr(0, 13), std::string(13, ' '));
    EXPECT_NE(screen.screen_char(row, 14), ' ') << row;
    EXPECT_EQ(screen.cell(row, 14).foreground, 3);
  }
  // Row 1 covers columns 14 to 69 (14 + 56 - 1), so its last two cells hold the letters.
  EXPECT_EQ(screen.screen_char(5, 68), 'T');
  EXPECT_EQ(screen.screen_char(5, 69), 'M');
  EXPECT_EQ(s.console.cursor_row(), 8);
  EXPECT_EQ(s.console.cursor_column(), 1);
}

TEST(ScreenFrame, EdgesBarsAndCornersWithoutScrolling) {
  ScriptedConsole s;
  s.console.print_text("top row stays");
  s.console.locate(12, 30);
  s.console.print_text("inside stays");
  s.console.color(3);
  draw_screen_frame(s.console);
  const Screen& screen = s.console.screen();

  EXPECT_EQ(screen_row(screen, 1), "top row stays");
  // 1 + 77 + 1 makes 79 columns; column 80 stays blank, as checked below.
  EXPECT_EQ(screen_row(screen, 6), "╔" + repeat("═", 77) + "╗");
  EXPECT_EQ(screen_row(screen, 25), "╚" + repeat("═", 77) + "╝");
  for (int row = 7; row <= 24; ++row) {
    EXPECT_EQ(screen.screen_char(row, 1), 186) << row;
    EXPECT_EQ(screen.screen_char(row, 79), 186) << row;
  }
  // The bar and 28 blanks fill columns 1 to 29, so the text still starts at column 30 where it was
  // printed: the frame leaves its inside alone.
  EXPECT_EQ(screen_row(screen, 12), "║" + std::string(28, ' ') + "inside stays" + std::string(37, ' ') + "║");
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(screen.screen_char(row, 80), ' ') << row;
  EXPECT_EQ(screen.cell(6, 1).foreground, 3);
  EXPECT_EQ(s.console.cursor_row(), 25);
  EXPECT_EQ(s.console.cursor_column(), 80);
}

}  // namespace
}  // namespace forkwise
