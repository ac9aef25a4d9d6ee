// One printed page drawn with cairo: the same drawing for the PDF and the PNG.
#pragma once

#include <cairo.h>

#include "printview/paper.h"
#include "printview/print_font.h"
#include "printview/printed_page.h"

namespace forkwise {

// The height of the letters, in points: a capital stands about 7 of the
// printer's 1/72-inch dots high.
inline constexpr double kFontSize = 10;

// Where a glyph's cell lies on the paper, in points.
struct CellBox {
  double left, top, width, height;
};
CellBox cell_box(const PlacedGlyph& glyph, const Paper& paper);

// Draws the page in black on a context whose user space is points on the
// paper. The characters are real text: the box lines and fills carry their
// characters too, set as blanks under the strokes, so that the text of the
// page reads as the printer's characters.
void draw_page(cairo_t* cr, const PrintedPage& page, const Paper& paper, const PrintFont& font);

}  // namespace forkwise
