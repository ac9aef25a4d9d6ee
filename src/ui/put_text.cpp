/*
 * Moves the cursor, sets the colour, then prints; the colour stays set.
 */
#include "ui/put_text.h"

namespace forkwise {

void put_text(Console& console, int row, int column, int color, std::string_view text) {
  console.locate(row, column);
  console.color(color);
  console.print_text(text);
}

}  // namespace forkwise
