/*
 * Drives a Screen of 25 rows and 80 columns through its cursor, text and colour calls, then reads
 * back cells, rows, the cursor and the scroll count. The rules checked meet at the row's end: text
 * that does not fit moves down whole, a full row leaves the cursor pending, and a line end at the
 * bottom scrolls rows 1 to 24 but not row 25. Each test or loop case that moves the cursor starts
 * on a new Screen, so no position, colour or count carries over.
 */
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scripted.h"

namespace forkwise {
namespace {

// A blank row is expected to read as an empty string and a short one without its trailing blanks,
// so the tests can compare with the bare text.
std::string row_text(const Screen& screen, int row) { return screen_row(screen, row); }

TEST(ScreenFitRule, TextThatDoesNotFitStartsOnTheNextRow) {
  struct Case {
    int column;
    int length;
    int expected_row;
    int expected_column;
  };
  // The last column needed is column + length - 1: 75 + 10 - 1 is 84 and too far, 71 + 10 - 1 is
  // 80 and just fits.
  const Case cases[] = {
      {75, 10, 6, 1},   // does not fit: next row
      {71, 10, 5, 71},  // exactly fits to column 80
      {1, 10, 5, 1},    // column 1 is never moved
      {2, 85, 6, 1},    // too long even from column 1: next row, then wraps
  };
  for (const auto& c : cases) {
    Screen screen;
    screen.locate(5, c.column);
    screen.print_text(std::string(c.length, 'x'));
    EXPECT_EQ(screen.screen_char(c.expected_row, c.expected_column), 'x')
        << "column " << c.column << " length " << c.length;
    // A blank to the left shows that the text starts in this column. Column 1 has no cell before
    // it to look at.
    if (c.expected_column > 1) {
      EXPECT_EQ(screen.screen_char(c.expected_row, c.expected_column - 1), ' ');
    }
  }
}

// The three blanks fill columns 75 to 77, so "abc" takes 78 to 80 and "d" wraps. Under the fit
// rule all eight letters would have moved to row 4 together.
TEST(ScreenFitRule, BlanksAndRawTextIgnoreIt) {
  Screen screen;
  screen.locate(3, 75);
  screen.write_blanks(3);
  screen.write_raw("abcdefgh");
  EXPECT_EQ(screen.screen_char(3, 78), 'a');
  EXPECT_EQ(screen.screen_char(3, 80), 'c');
  EXPECT_EQ(screen.screen_char(4, 1), 'd');
}

TEST(ScreenWrap, EightyCharactersLeaveTheCursorPending) {
  for (const int row : {1, 10, 24, 25}) {
    Screen screen;
    screen.locate(row, 1);
    screen.print_text(std::string(80, 'a'));
    EXPECT_EQ(screen.raw_column(), Screen::kPendingWrap);
    EXPECT_EQ(screen.cursor_column(), 1);
    // The cursor is reported where the next character will go: row 11 after filling row 10, but
    // row 24 after filling row 24 or 25.
    EXPECT_EQ(screen.cursor_row(), row >= 24 ? 24 : row + 1) << row;
    EXPECT_EQ(screen.scroll_count(), 0u) << "nothing moves until the next character";
    EXPECT_EQ(row_text(screen, row), std::string(80, 'a'));
  }
}

TEST(ScreenWrap, NextCharacterAfterPendingWrapMovesDown) {
  Screen screen;
  screen.locate(25, 1);
  screen.print_text(std::string(80, 'a'));
  EXPECT_EQ(screen.scroll_count(), 0u);
  screen.print_text("b");
  // From row 25 the line end scrolls rows 1-24 and lands on row 24.
  EXPECT_EQ(screen.scroll_count(), 1u);
  EXPECT_EQ(screen.screen_char(24, 1), 'b');
  EXPECT_EQ(row_text(screen, 25), std::string(80, 'a'));
}

TEST(ScreenLineEnd, PrintLineOnRows24And25Scrolls) {
  for (const int row : {24, 25}) {
    Screen screen;
    screen.locate(1, 1);
    screen.print_text("top");
    screen.locate(2, 1);
    screen.print_text("second");
    screen.locate(25, 1);
    screen.print_text("message");
    screen.locate(row, 1);
    // On row 24 the text is written first and then scrolled up to row 23 by its own line end. On
    // row 25 an empty line is enough to cause the scroll, which pushes "top" out and brings
    // "second" to row 1.
    screen.print_line(row == 24 ? "bottom" : "");
    EXPECT_EQ(screen.cursor_row(), 24);
    EXPECT_EQ(screen.cursor_column(), 1);
    EXPECT_EQ(row_text(screen, 1), "second");
    EXPECT_EQ(row_text(screen, 24), "");
    if (row == 24) {
      EXPECT_EQ(row_text(screen, 23), "bottom");
      EXPECT_EQ(row_text(screen, 25), "message") << "row 25 never moves";
    }
  }
}

TEST(ScreenLineEnd, EightyCharactersAndLineEndMoveDownExactlyOneRow) {
  Screen screen;
  screen.locate(5, 1);
  // The full row leaves a wrap pending, and the line end takes its place rather than adding to it.
  // Counting both would end on row 7.
  screen.print_line(std::string(80, 'z'));
  EXPECT_EQ(screen.cursor_row(), 6);
  EXPECT_EQ(screen.cursor_column(), 1);
}

TEST(ScreenTabTo, BlanksUpToTheColumnOrANewLine) {
  Screen screen;
  screen.locate(2, 10);
  screen.tab_to(10);
  EXPECT_EQ(screen.cursor_column(), 10) << "already there: nothing written";
  screen.tab_to(25);
  EXPECT_EQ(screen.cursor_column(), 25);
  EXPECT_EQ(screen.cursor_row(), 2);
  // Column 5 lies left of the cursor at 25, so a new line comes first and the blanks then run from
  // column 1 to 4.
  screen.tab_to(5);
  EXPECT_EQ(screen.cursor_row(), 3);
  EXPECT_EQ(screen.cursor_column(), 5);
}

TEST(ScreenTabTo, AColumnPastTheRowStopsAtItsEnd) {
  Screen screen;
  screen.locate(2, 10);
  // Column 85 is cut to 80 and does not wrap, so the cursor stays on row 2.
  screen.tab_to(Screen::kColumns + 5);
  EXPECT_EQ(screen.cursor_row(), 2);
  EXPECT_EQ(screen.cursor_column(), Screen::kColumns);
  EXPECT_EQ(screen.scroll_count(), 0u);
}

TEST(ScreenCls, FillsEveryRowWithTheBackground) {
  Screen screen;
  screen.color(15, 1);
  screen.print_text("x");
  screen.cls();
  for (int row = 1; row <= 25; ++row) {
    // cls uses the background in force, here 1. Looking at the last column shows that rows are
    // filled to their end.
    EXPECT_EQ(screen.cell(row, 80).background, 1);
    EXPECT_EQ(screen.cell(row, 1).code, ' ');
  }
  EXPECT_EQ(screen.cursor_row(), 1);
  EXPECT_EQ(screen.cursor_column(), 1);
}

TEST(ScreenColor, KeepsWhatIsLeftOutAndChangesNothingShown) {
  Screen screen;
  screen.color(6, 2, 3);
  screen.print_text("a");
  // With one argument only the foreground changes: background 2 and border 3 stay. The "a" already
  // written keeps its 6, since a cell holds the colours it was written with.
  screen.color(12);
  screen.print_text("b");
  EXPECT_EQ(screen.cell(1, 1).foreground, 6);
  EXPECT_EQ(screen.cell(1, 2).foreground, 12);
  EXPECT_EQ(screen.cell(1, 2).background, 2);
  EXPECT_EQ(screen.border(), 3);
  screen.color(31, 0);
  screen.print_text("c");
  EXPECT_EQ(screen.cell(1, 3).foreground, 31) << "blinking colours are kept as 16-31";
}

TEST(ScreenLocate, WithoutARowKeepsTheRow) {
  Screen screen;
  screen.locate(7, 3);
  screen.locate_column(14);
  EXPECT_EQ(screen.cursor_row(), 7);
  EXPECT_EQ(screen.cursor_column(), 14);
}

}  // namespace
}  // namespace forkwise
