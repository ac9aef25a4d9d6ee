// The 80 x 25 text screen as data: cells, cursor and the rules that move them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace forkwise {

struct Cell {
  unsigned char code = ' ';     // code page 437
  std::uint8_t foreground = 7;  // 0-31; 16-31 blink
  std::uint8_t background = 0;  // 0-7
  bool operator==(const Cell&) const = default;
};

class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;
  // Rows 1 to 24 scroll; row 25 is the message line and never moves.
  static constexpr int kLastScrollRow = 24;
  // The column after a character was written in column 80: nothing moves until
  // the next character.
  static constexpr int kPendingWrap = 81;

  Screen();

  // Every cell becomes a blank in the current colours; cursor to 1, 1.
  void cls();
  // Row 1-25 and column 1-80; without a row the current row is kept.
  void locate(int row, int column);
  void locate_column(int column);
  // Sets the current colours; a missing background or border keeps its value.
  void color(int foreground, std::optional<int> background = std::nullopt,
             std::optional<int> border = std::nullopt);

  // Writes a text by the fit rule: a text that does not fit the rest of the
  // row starts on the next row (unless the cursor is in column 1).
  void print_text(std::string_view text);
  // print_text, then one line end.
  void print_line(std::string_view text);
  // Writes characters by the wrap rule only (the runs of blanks that clear rows).
  void write_raw(std::string_view text);
  void write_blanks(int count);
  // Blanks up to `column`; past it, a line end first and blanks from column 1.
  void tab_to(int column);
  // Cursor to column 1 of the next row; on rows 24 and 25 rows 1-24 scroll
  // and the cursor goes to row 24.
  void line_end();

  // The row the next character goes to (resolving a pending wrap).
  int cursor_row() const;
  // The cursor's column; 1 while a wrap is pending.
  int cursor_column() const;
  // The raw cursor, column 81 while a wrap is pending.
  int raw_row() const { return row_; }
  int raw_column() const { return column_; }
  // Puts the cursor back where raw_row and raw_column said, pending wrap
  // included; for the line editor.
  void set_raw_cursor(int row, int column);

  unsigned char screen_char(int row, int column) const { return cell(row, column).code; }
  const Cell& cell(int row, int column) const { return cells_[row - 1][column - 1]; }

  int foreground() const { return foreground_; }
  int background() const { return background_; }
  int border() const { return border_; }
  // Counts the scrolls since the screen was made; lets an editor that echoes
  // across rows follow its text when the screen moves.
  std::uint64_t scroll_count() const { return scrolls_; }

 private:
  void put(unsigned char code);
  void scroll_up();

  std::array<std::array<Cell, kColumns>, kRows> cells_{};
  int row_ = 1;
  int column_ = 1;
  int foreground_ = 7;
  int background_ = 0;
  int border_ = 0;
  std::uint64_t scrolls_ = 0;
};

}  // namespace forkwise
