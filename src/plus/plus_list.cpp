#include "plus/plus_list.h"

#include <algorithm>

#include "ui/colors.h"

namespace forkwise {

namespace {

std::string fitted(const std::string& entry, int width) {
  std::string text = entry.substr(0, static_cast<std::size_t>(width));
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

void draw_page(Console& console, const std::vector<std::string>& entries, const ListLayout& layout, int first,
               int choice) {
  for (int row = 0; row < layout.rows; ++row) {
    const int entry = first + row;
    const bool shown = entry < static_cast<int>(entries.size());
    console.color(entry == choice ? kHighlightColor : kItemColor, kScreenBackground);
    console.locate(layout.top_row + row, layout.column);
    console.print_text(shown ? fitted(entries[static_cast<std::size_t>(entry)], layout.width)
                             : std::string(static_cast<std::size_t>(layout.width), ' '));
  }
  const int last = std::min(first + layout.rows, static_cast<int>(entries.size()));
  console.locate(layout.status_row, layout.column);
  console.color(kFrameColor);
  console.print_text(std::string(layout.what) + " ");
  console.color(kItemColor);
  console.print_text(std::to_string(first + 1) + " TO " + std::to_string(last));
  console.color(kFrameColor);
  console.print_text(" OF ");
  console.color(kItemColor);
  console.print_text(std::to_string(entries.size()) + "      ");
  console.color(kTextColor);
}

}  // namespace

std::optional<int> pick_from_list(Console& console, const std::vector<std::string>& entries,
                                  const ListLayout& layout, int& choice) {
  const int count = static_cast<int>(entries.size());
  const int page = std::max(1, layout.rows);
  choice = std::clamp(choice, 0, count - 1);
  for (;;) {
    draw_page(console, entries, layout, choice / page * page, choice);
    const Key key = console.wait_key();
    if (key == Key(1, kEnter)) return choice;
    if (key == Key(1, kEsc)) return std::nullopt;
    if (!is_extended(key)) continue;
    switch (key_code(key)) {
      case scan::kUp: --choice; break;
      case scan::kDown: ++choice; break;
      case scan::kPgUp: choice -= page; break;
      case scan::kPgDn: choice += page; break;
      case scan::kHome: choice = 0; break;
      case scan::kEnd: choice = count - 1; break;
      default: break;
    }
    choice = std::clamp(choice, 0, count - 1);
  }
}

}  // namespace forkwise
