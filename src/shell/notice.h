// The notice under the title at start-up: the version line and the boxed
// distribution notice.
#pragma once

#include <array>
#include <string_view>

#include "platform/console.h"

namespace forkwise {

// The 13 rows of distribution prose (at most 75 characters each), shown on
// rows 6 to 18 from column 4.
extern const std::array<std::string_view, 13> kNoticeProse;

// Writes the 20 notice lines from row 4 with print_line in the current
// colour: the version on row 4, the box on rows 5 to 23 with "press space
// bar to continue" at row 22, column 4. The cursor ends at row 24, column 1.
void show_notice(Console& console);

}  // namespace forkwise
