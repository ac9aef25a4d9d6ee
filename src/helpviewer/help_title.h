// The help program's title page: its own banner and the user-supported notice.
#pragma once

#include <array>
#include <string_view>

#include "platform/console.h"

namespace forkwise {

// The title banner in UTF-8, narrower than the main program's; the first
// row ends in "TM".
extern const std::array<std::string_view, 3> kHelpBannerRows;

// The notice's prose, one box row each (at most 74 characters).
extern const std::array<std::string_view, 11> kHelpTitleProse;

// Clears the screen and writes the 17 texts of the title page one after the
// other from row 1, column 1. Each is too long to join the row before it,
// so each takes one row: the banner on rows 1-3, the box on rows 4-17.
void show_help_title(Console& console);

}  // namespace forkwise
