#include "shell/banner.h"

#include "console/cp437.h"

namespace forkwise {

// Placeholder rows until the lettering is designed.
const std::array<std::string_view, 3> kBannerRows = {
    "FORKWISE                                              TM", "", ""};

void draw_banner(Console& console) {
  for (const auto row : kBannerRows) {
    console.locate_column(14);
    console.print_line(to_cp437(row));
  }
}

}  // namespace forkwise
