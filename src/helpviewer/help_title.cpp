/*
 * Builds the title page as a list of finished texts and prints them in one run from the top of the
 * cleared screen. No cursor position is set in between, so the layout rests on the order and the
 * width of the texts.
 */
#include "helpviewer/help_title.h"

#include <string>
#include <vector>

#include "text/cp437.h"
#include "ui/double_frame.h"

namespace forkwise {

constexpr std::array<std::string_view, 3> kHelpBannerRows = {
    "╔═══ ╔══╗ ╔══╗ ║╔═╝ ║ ║ ║ ╦ ╔═══ ╔═══ TM",
    "╠══  ║  ║ ╠╦═╝ ╠╣   ║ ║ ║ ║ ╚══╗ ╠══ ",
    "║    ╚══╝ ║╚══ ║╚═╗ ╚═╩═╝ ╩ ═══╝ ╚═══",
};

constexpr std::array<std::string_view, 11> kHelpTitleProse = {
    "                         USER-SUPPORTED SOFTWARE",
    "",
    "Forkwise is user-supported software. Try it for as long as you need to",
    "decide whether it helps you plan your meals. You may copy it and give",
    "copies to others, as long as all of its files go together, unchanged.",
    "",
    "If you keep using it, please pay for it in the way the person or group",
    "that gave you your copy asks, and send in corrections and new foods:",
    "that support is what keeps the food data base growing.",
    "",
    "Forkwise is a planning aid, not medical advice.",
};

namespace {

// The indent also keeps the rows apart: without it the first two, 40 and 37 characters, would fit
// together into one row of 80.
constexpr std::string_view kBannerIndent = "                 ";  // 17 blanks
constexpr std::string_view kPrompt = "press space bar to continue";
// Inside the box: columns 3 to 78; the text starts at column 4.
constexpr std::size_t kBoxInside = 76;

// The 17 texts as code page 437.
std::vector<std::string> title_texts() {
  std::vector<std::string> texts;
  for (const auto row : kHelpBannerRows) texts.push_back(std::string(kBannerIndent) + to_cp437(row));
  texts.push_back(box_top_line(kBoxInside));
  for (const auto line : kHelpTitleProse) texts.push_back(box_text_line(line, kBoxInside));
  // Centres the prompt in the box less the blank before the text: (76 - 1 - 27) / 2 gives 24
  // blanks, so it starts in column 28.
  const std::string centred((kBoxInside - 1 - kPrompt.size()) / 2, ' ');
  texts.push_back(box_text_line(centred + std::string(kPrompt), kBoxInside));
  texts.push_back(box_bottom_line(kBoxInside));
  return texts;
}

}  // namespace

void show_help_title(Console& console) {
  console.cls();
  for (const auto& text : title_texts()) console.print_text(text);
}

}  // namespace forkwise
