#include "helpviewer/help.h"

#include "helpviewer/help_pages.h"
#include "helpviewer/help_title.h"
#include "helpviewer/wait_screen.h"
#include "ui/colors.h"

namespace forkwise {

namespace {

// Esc and the end of the last page leave the screen cleared in grey on black.
Ending leave_to_system(Console& console) {
  console.color(kSystemColor, kScreenBackground, kScreenBackground);
  console.cls();
  return Exit{0};
}

}  // namespace

std::optional<Ending> wait_help_key(Console& console) {
  // Whole key texts are compared, so Right arrow (code 0 then "M") goes on.
  const Key key = console.wait_key();
  if (key == Key(1, kEsc)) return leave_to_system(console);
  if (key == "m" || key == "M") {
    show_wait_screen(console);
    return RunProgram{"forkwise"};
  }
  return std::nullopt;
}

Ending run_help(Console& console) {
  console.color(kBannerColor, kPageBackground, kPageBackground);
  show_help_title(console);
  console.wait_key();  // every key goes on here, Esc and M included
  for (const auto& page : kHelpPages) {
    show_help_page(console, page);
    if (const auto ending = wait_help_key(console)) return console.end_program(*ending);
  }
  return console.end_program(leave_to_system(console));
}

}  // namespace forkwise
