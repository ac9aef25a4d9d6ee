/*
 * Shows a list a page at a time and lets the user pick an entry by keyboard. The picking loop
 * draws the page that holds the choice, waits for a key, and hands whatever is not Enter or Esc to
 * the movement code, which changes the choice for the next drawing.
 */
#include "plus/plus_list.h"

#include <algorithm>

#include "ui/colors.h"

namespace forkwise {

namespace {

// Cuts or pads to exactly the width, so a drawn row covers all of the one before it.
std::string fitted(std::string_view entry, int width) {
  std::string text(entry.substr(0, static_cast<std::size_t>(width)));
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

// At least 1, since the page arithmetic divides by it.
int page_size(const ListLayout& layout) { return std::max(1, layout.rows); }

}  // namespace

void draw_list_page(Console& console, int count, const std::function<std::string_view(int)>& entry,
                    const ListLayout& layout, int choice) {
  // Integer division finds the page's first entry: with 10 rows, choice 23 gives 20, so rows show
  // 20 to 29.
  const int first = choice / page_size(layout) * page_size(layout);
  for (int row = 0; row < layout.rows; ++row) {
    const int shown = first + row;
    console.color(shown == choice ? kHighlightColor : kItemColor, kScreenBackground);
    console.locate(layout.top_row + row, layout.column);
    console.print_text(shown < count ? fitted(entry(shown), layout.width)
                                     : std::string(static_cast<std::size_t>(layout.width), ' '));
  }
  const int last = std::min(first + layout.rows, count);
  console.locate(layout.status_row, layout.column);
  console.color(kFrameColor);
  console.print_text(std::string(layout.what) + " ");
  console.color(kItemColor);
  console.print_text(std::to_string(first + 1) + " TO " + std::to_string(last));
  console.color(kFrameColor);
  console.print_text(" OF ");
  console.color(kItemColor);
  // The blanks wipe what a longer status left, as when "91 TO 100" gives way to "1 TO 10".
  console.print_text(std::to_string(count) + "      ");
  console.color(kTextColor);
}

// True means the key was a movement key, even if the choice was already at the end and stayed.
bool move_in_list(const Key& key, int count, const ListLayout& layout, int& choice) {
  if (!is_extended(key)) return false;
  const int page = page_size(layout);
  switch (key_code(key)) {
    case scan::kUp: --choice; break;
    case scan::kDown: ++choice; break;
    case scan::kPgUp: choice -= page; break;
    case scan::kPgDn: choice += page; break;
    case scan::kHome: choice = 0; break;
    case scan::kEnd: choice = count - 1; break;
    default: return false;
  }
  // With 25 entries, a page of 10 down from 23 gives 33, held to 24.
  choice = std::clamp(choice, 0, std::max(0, count - 1));
  return true;
}

std::optional<int> pick_from_list(Console& console, const std::vector<std::string>& entries,
                                  const ListLayout& layout, int& choice) {
  const int count = static_cast<int>(entries.size());
  choice = std::clamp(choice, 0, count - 1);
  const auto entry = [&](int i) -> std::string_view { return entries[static_cast<std::size_t>(i)]; };
  for (;;) {
    draw_list_page(console, count, entry, layout, choice);
    const Key key = console.wait_key();
    if (key == Key(1, kEnter)) return choice;
    // The caller's choice keeps the last highlighted position here too.
    if (key == Key(1, kEsc)) return std::nullopt;
    move_in_list(key, count, layout, choice);
  }
}

}  // namespace forkwise
