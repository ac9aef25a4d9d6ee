// The product banner: three rows of large double-line letters from column 14.
#pragma once

#include <array>
#include <string_view>

#include "platform/console.h"

namespace forkwise {

// The three banner rows in UTF-8 (56, 53 and 53 characters, the first ending
// in "TM"); drawn as code page 437.
extern const std::array<std::string_view, 3> kBannerRows;

// Writes the three rows, each at column 14 of the current row with
// print_line, in the current colour; the cursor ends at column 1 of the
// fourth row.
void draw_banner(Console& console);

}  // namespace forkwise
