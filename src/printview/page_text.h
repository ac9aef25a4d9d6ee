// A printed page as plain text: one text line for each printed line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "printview/printed_page.h"

namespace forkwise {

// The page as UTF-8 lines, up to its last printed line, each line ended by a
// newline. A glyph stands in the column of its own pitch (a condensed line
// keeps its condensed columns); one that would fall on a column already taken
// by a glyph to its left moves right to the next free column, and a glyph
// printed over another at the same place replaces it.
std::string page_text(const PrintedPage& page);
void append_page_text(std::string& text, const PrintedPage& page);

// What stands between the text of two pages.
inline constexpr std::string_view kPageBreakText = "\f\n";

// Every page, with a line holding only a form feed between two pages.
std::string pages_text(const std::vector<PrintedPage>& pages);

}  // namespace forkwise
