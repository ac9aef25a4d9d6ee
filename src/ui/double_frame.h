// A double-line frame drawn with the console's own operations.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"

namespace forkwise {

// Draws the frame from column 1 to `right` on rows `top` to `bottom`, in the
// current colour, over whatever is there. Written with print_text only; with
// `right` below 80 nothing wraps and nothing scrolls. The cursor ends after
// the last corner.
void draw_double_frame(Console& console, int top, int bottom, int right);

// The lines of a double-line box written as texts, one per row, from
// column 2 (column 1 holds a blank), as code page 437: the top or bottom
// edge, and a row with the text one blank in from the left bar, padded to
// `inside` characters between the bars.
std::string box_top_line(std::size_t inside);
std::string box_bottom_line(std::size_t inside);
std::string box_text_line(std::string_view text, std::size_t inside);

}  // namespace forkwise
