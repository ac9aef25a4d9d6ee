/*
 * Keeps the screen model that a terminal later draws. Text from the print, write and tab methods
 * reaches the cells through put, which settles a pending wrap with line_end before it stores;
 * line_end in turn scrolls when it must. Rows and columns count from 1, and column 81 marks a full
 * row whose line end is still owed.
 */
#include "platform/screen.h"

#include <algorithm>

namespace forkwise {

Screen::Screen() { cls(); }

void Screen::cls() {
  const Cell blank{' ', static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_)};
  for (auto& row : cells_) row.fill(blank);
  row_ = 1;
  column_ = 1;
}

void Screen::locate(int row, int column) {
  row_ = std::clamp(row, 1, kRows);
  locate_column(column);
}

void Screen::locate_column(int column) { column_ = std::clamp(column, 1, kColumns); }

void Screen::set_raw_cursor(int row, int column) {
  row_ = std::clamp(row, 1, kRows);
  column_ = std::clamp(column, 1, kPendingWrap);
}

void Screen::color(int foreground, std::optional<int> background, std::optional<int> border) {
  foreground_ = std::clamp(foreground, 0, 31);
  if (background) background_ = std::clamp(*background, 0, 7);
  if (border) border_ = std::clamp(*border, 0, 15);
}

void Screen::print_text(std::string_view text) {
  const int length = static_cast<int>(text.size());
  // From column 78, three characters end at 80 and fit; four would end at 81 and start a new row.
  // A pending wrap fails the test for a text of any length.
  if (length > 0 && column_ != 1 && column_ + length - 1 > kColumns) line_end();
  write_raw(text);
}

void Screen::print_line(std::string_view text) {
  print_text(text);
  // A text ending in column 80 leaves the wrap pending, so this moves down one row, not two.
  line_end();
}

void Screen::write_raw(std::string_view text) {
  for (const char ch : text) put(static_cast<unsigned char>(ch));
}

void Screen::write_blanks(int count) {
  for (int i = 0; i < count; ++i) put(' ');
}

void Screen::tab_to(int column) {
  // A column past the row could never be reached: the blanks would wrap and
  // scroll for ever.
  column = std::clamp(column, 1, kColumns);
  if (column_ > column) line_end();
  while (column_ < column) put(' ');
}

void Screen::line_end() {
  // Row 25 counts too: leaving it scrolls the rows above and lands on row 24.
  if (row_ >= kLastScrollRow) {
    scroll_up();
    row_ = kLastScrollRow;
  } else {
    ++row_;
  }
  column_ = 1;
}

// Foretells where line_end would go without scrolling or changing the cursor.
int Screen::cursor_row() const {
  if (column_ != kPendingWrap) return row_;
  return row_ >= kLastScrollRow ? kLastScrollRow : row_ + 1;
}

int Screen::cursor_column() const { return column_ == kPendingWrap ? 1 : column_; }

void Screen::put(unsigned char code) {
  if (column_ == kPendingWrap) line_end();
  cells_[row_ - 1][column_ - 1] =
      Cell{code, static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_)};
  ++column_;
}

void Screen::scroll_up() {
  // Rows 2-24 move to 1-23; the message line stays out of the range.
  std::move(cells_.begin() + 1, cells_.begin() + kLastScrollRow, cells_.begin());
  const Cell blank{' ', static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_)};
  cells_[kLastScrollRow - 1].fill(blank);
  ++scrolls_;
}

}  // namespace forkwise
