#include "helpviewer/help_title.h"

#include <string>
#include <vector>

#include "console/cp437.h"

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

constexpr std::string_view kBannerIndent = "                 ";  // 17 blanks
constexpr std::string_view kPrompt = "press space bar to continue";
// Inside the box: columns 3 to 78; the text starts at column 4.
constexpr std::size_t kBoxInside = 76;

std::string repeat(std::string_view glyph, std::size_t count) {
  std::string run;
  for (std::size_t i = 0; i < count; ++i) run += glyph;
  return run;
}

// One box row from column 2 to 79, behind the blank of column 1.
std::string box_row(std::string_view text) {
  std::string inside(1, ' ');
  inside += text;
  inside.resize(kBoxInside, ' ');
  return " ║" + inside + "║";
}

std::vector<std::string> title_texts() {
  std::vector<std::string> texts;
  for (const auto row : kHelpBannerRows) texts.push_back(std::string(kBannerIndent) + std::string(row));
  texts.push_back(" ╔" + repeat("═", kBoxInside) + "╗");
  for (const auto line : kHelpTitleProse) texts.push_back(box_row(line));
  const std::string centred((kBoxInside - 1 - kPrompt.size()) / 2, ' ');
  texts.push_back(box_row(centred + std::string(kPrompt)));
  texts.push_back(" ╚" + repeat("═", kBoxInside) + "╝");
  return texts;
}

}  // namespace

void show_help_title(Console& console) {
  console.cls();
  for (const auto& text : title_texts()) console.print_text(to_cp437(text));
}

}  // namespace forkwise
