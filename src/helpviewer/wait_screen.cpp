#include "helpviewer/wait_screen.h"

#include "console/cp437.h"

namespace forkwise {

void show_wait_screen(Console& console) {
  console.color(7, 0, 0);
  console.cls();
  for (int row = 1; row <= 3; ++row) {
    console.locate(row, 14);
    console.print_line(to_cp437(kWaitBannerRows[static_cast<std::size_t>(row - 1)]));
  }
  console.locate(12, 35);
  console.print_line("Please wait");
  // The hand-off that follows ends the program without another wait for a
  // key, and only a wait brings the display up to date by itself.
  console.refresh();
}

}  // namespace forkwise
