/*
 * Draws the parts the forkplus screens share, on the Console it is given, and keeps no state of
 * its own. The heading builds on the banner, which clears the screen, so either must come before
 * anything else is drawn. Both row 25 lines go through write_field and replace each other.
 */
#include "plus/plus_screen.h"

#include <string>

#include "ui/banner.h"
#include "ui/colors.h"

namespace forkwise {

namespace {

constexpr int kMessageRow = 25;
// Row 25 is written up to column 79: column 80 stays empty, like every row
// the screens clear.
constexpr int kRowWidth = 79;

}  // namespace

void draw_plus_banner(Console& console) {
  console.color(kTextColor, kScreenBackground);
  console.cls();
  console.color(kBannerColor);
  console.locate(1, 14);
  draw_banner(console);
  console.color(kTextColor);
}

void draw_plus_heading(Console& console) {
  draw_plus_banner(console);
  console.color(kMessageColor);
  console.locate(5, 37);
  console.print_text("FORKPLUS");
  console.color(kTextColor);
}

void write_field(Console& console, int row, int column, int width, int color, std::string_view text) {
  // Cut, then padded, the text is exactly `width` characters: at width 5, "ab" gets three blanks.
  // A negative width would become huge in the cast.
  std::string shown(text.substr(0, static_cast<std::size_t>(width)));
  shown.resize(static_cast<std::size_t>(width), ' ');
  console.locate(row, column);
  console.color(color);
  console.print_text(shown);
  console.color(kTextColor);
}

void show_keys_hint(Console& console, std::string_view hint) {
  write_field(console, kMessageRow, 1, kRowWidth, kFrameColor, hint);
}

void show_refusal_line(Console& console, std::string_view message) {
  write_field(console, kMessageRow, 1, kRowWidth, kMessageColor, message);
}

}  // namespace forkwise
