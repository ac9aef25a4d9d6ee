// The screen the help program leaves while the main program starts.
#pragma once

#include <array>
#include <string_view>

#include "console/console.h"

namespace forkwise {

// The main program's banner rows without the "TM" mark (the help program
// keeps its own copy, as it is built without the main program's screens).
inline constexpr std::array<std::string_view, 3> kWaitBannerRows = {
    "╔═════ ╔════╗ ╔════╗ ║ ╔══╝ ║  ║  ║ ═╦═ ╔═════ ╔═════ ",
    "╠═══   ║    ║ ╠═╦══╝ ╠═╣    ║  ║  ║  ║  ╚════╗ ╠════ ",
    "║      ╚════╝ ║ ╚═══ ║ ╚══╗ ╚══╩══╝ ═╩═ ═════╝ ╚═════",
};

// Grey on black: the banner on rows 1-3 from column 14 and "Please wait" at
// row 12, column 35.
void show_wait_screen(Console& console);

}  // namespace forkwise
