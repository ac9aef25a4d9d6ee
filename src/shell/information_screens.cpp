#include "shell/information_screens.h"

#include "ui/banner.h"
#include "ui/colors.h"
#include "ui/screen_frame.h"

namespace forkwise {

constexpr std::array<std::string_view, 15> kDisclaimerLines = {
    "   NO PERSON SHOULD BEGIN A DIET CONTROL PROGRAM WITHOUT CONSULTING THEIR",
    "                  PERSONAL PHYSICIAN AS TO SUITABILITY.",
    "",
    "The program is provided AS IS without warranty of any kind, either express-",
    "ed or implied, including but not limited to the implied warranty of",
    "merchantability and/or fitness for any particular purpose. The entire risk",
    "as to the quality and performance of this program is with you. In no event",
    "will KELVOX be liable to you for anything including incidental or con-",
    "sequential damages arising out of use or inability to use this program.",
    "Every reasonable attempt has been made to insure the accuracy of the data",
    "in this program, but, the quality and content of a particular food is",
    "subject to much debate and will vary. Before use the user shall wholly by",
    "him or herself determine the suitability for purpose and assumes ALL",
    "liability and risk arising from any nonsuitability. It is stongly advised",
    "that a physician be consulted before use.",
};

// The tools are programs of their own, started from the shell in the
// folder of FORKBASE; the first line says how.
constexpr std::array<std::string_view, 9> kToolsLines = {
    "Type forklist, forkplus, forkedit or forkplan at the shell prompt to start one:",
    "",
    "FORKLIST  an easy way to scan or print the database or a food group.",
    "",
    "FORKPLUS   a much faster and easier replacement for APPEND.",
    "",
    "FORKEDIT   allows modification of any entry in the database.",
    "",
    "strike the space bar",
};

void show_disclaimer(Console& console) {
  draw_screen_frame(console);
  int row = 8;
  for (const auto line : kDisclaimerLines) {
    console.locate(row++, 3);
    console.print_text(line);
  }
}

Next show_warranty(Console& console) {
  console.cls();
  console.color(kBannerColor, kPageBackground, kPageBackground);
  console.cls();  // again, so the whole screen is blue
  draw_banner(console);
  show_disclaimer(console);
  console.locate(24, 12);
  console.print_text("Press any key to continue.");
  // The screen stays blue while it waits; the menu clears it in black.
  console.color(kTextColor, kScreenBackground, kScreenBackground);
  console.wait_key();
  return MainMenu{};
}

Next show_tools(Console& console) {
  console.cls();
  draw_banner(console);
  console.locate(10, 1);
  for (const auto line : kToolsLines) console.print_line(line);
  console.wait_key();  // the text asks for the space bar; any key goes on
  return MainMenu{};
}

}  // namespace forkwise
