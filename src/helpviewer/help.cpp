#include "helpviewer/help.h"

#include "helpviewer/help_pages.h"
#include "helpviewer/help_title.h"
#include "helpviewer/wait_screen.h"
#include "ui/colors.h"

namespace forkwise {

namespace {

[[noreturn]] void leave_to_system(Console& console) {
  console.color(kSystemColor, kScreenBackground, kScreenBackground);
  console.cls();
  console.end_program();
}

}  // namespace

void wait_help_key(Console& console) {
  // Whole key texts are compared, so Right arrow (code 0 then "M") goes on.
  const Key key = console.wait_key();
  if (key == Key(1, kEsc)) leave_to_system(console);
  if (key == "m" || key == "M") {
    show_wait_screen(console);
    console.run_program("forkwise");
  }
}

Outcome run_help(Console& console) {
  console.color(kBannerColor, kPageBackground, kPageBackground);
  show_help_title(console);
  console.wait_key();  // every key goes on here, Esc and M included
  for (const auto& page : kHelpPages) {
    show_help_page(console, page);
    wait_help_key(console);
  }
  leave_to_system(console);
}

}  // namespace forkwise
