/*
 * Clears rows by overwriting them with blanks, bottom row first; nothing happens when last is
 * above first.
 */
#include "ui/clear_rows.h"

namespace forkwise {

namespace {

constexpr int kClearWidth = 79;

}  // namespace

void clear_row(Console& console, int row) {
  console.locate(row, 1);
  console.write_blanks(kClearWidth);
}

void clear_rows_upward(Console& console, int last, int first) {
  for (int row = last; row >= first; --row) clear_row(console, row);
}

}  // namespace forkwise
