#include "ui/banner.h"

#include <string>

#include "text/cp437.h"

namespace forkwise {

// F O R K W I S E in letters three rows high, one blank between letters.
constexpr std::array<std::string_view, 3> kBannerRows = {
    "╔═════ ╔════╗ ╔════╗ ║ ╔══╝ ║  ║  ║ ═╦═ ╔═════ ╔═════ TM",
    "╠═══   ║    ║ ╠═╦══╝ ╠═╣    ║  ║  ║  ║  ╚════╗ ╠════ ",
    "║      ╚════╝ ║ ╚═══ ║ ╚══╗ ╚══╩══╝ ═╩═ ═════╝ ╚═════",
};

void draw_banner(Console& console) {
  for (const auto row : kBannerRows) {
    console.locate_column(14);
    console.print_line(to_cp437(row));
  }
}

}  // namespace forkwise
