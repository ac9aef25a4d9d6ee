#include "helpviewer/wait_screen.h"

#include <string_view>

#include "text/cp437.h"
#include "ui/banner.h"
#include "ui/colors.h"

namespace forkwise {

void show_wait_screen(Console& console) {
  console.color(kSystemColor, kScreenBackground, kScreenBackground);
  console.cls();
  // The main program's banner without its "TM" mark.
  for (std::size_t i = 0; i < kBannerRows.size(); ++i) {
    std::string_view row = kBannerRows[i];
    if (row.ends_with("TM")) row.remove_suffix(2);
    console.locate(static_cast<int>(i) + 1, 14);
    console.print_line(to_cp437(row));
  }
  console.locate(12, 35);
  console.print_line("Please wait");
  // The hand-off that follows ends the program without another wait for a
  // key, and only a wait brings the display up to date by itself.
  console.refresh();
}

}  // namespace forkwise
