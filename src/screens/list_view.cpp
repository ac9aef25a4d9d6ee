/*
 * Draws a scrolling list of foods and turns key presses into changes of one ListView, which holds
 * all the state between calls. A key goes through take_list_key, which changes the view first and
 * then redraws as much as the change calls for: the page alone after a move, the whole screen
 * after a group change or a search. Moves by key, search and refresh all end in highlight, which
 * keeps current and top within the list. A view shows no foods until show_group or refresh_foods
 * has filled its list.
 */
#include "screens/list_view.h"

#include <algorithm>

#include "screens/list_rows.h"
#include "text/columns.h"
#include "ui/banner.h"
#include "ui/clear_rows.h"
#include "ui/colors.h"

namespace forkwise {

namespace {

constexpr int kStatusRow = 4;
constexpr std::string_view kSearchPrompt = "NAME BEGINS WITH";
constexpr int kHeaderRow = 5;
// A row is cleared, and a line written, short of column 80, so nothing scrolls.
constexpr int kRowWidth = 79;

// "FORKLIST  ALL GROUPS  FOOD 12 OF 312", the variable parts in red.
void draw_status(Console& console, const ListView& view) {
  clear_row(console, kStatusRow);
  console.locate(kStatusRow, 1);
  console.color(kFrameColor);
  console.print_text(std::string(view.program) + "  ");
  console.color(kItemColor);
  console.print_text(group_title(view.group));
  // With no foods current is still 0, so the count would read "FOOD 1 OF 0"; it is left out
  // instead.
  if (!view.foods.empty()) {
    console.color(kFrameColor);
    console.print_text("  FOOD ");
    console.color(kItemColor);
    console.print_text(std::to_string(view.current + 1));
    console.color(kFrameColor);
    console.print_text(" OF ");
    console.color(kItemColor);
    console.print_text(std::to_string(view.foods.size()));
  }
  console.color(kExchangeColor);
  // Centres the title over columns 50 to 79: 30 columns less 21 characters leaves 9, half of that
  // is 4, so it starts at column 54.
  const int title_column =
      kListExchangeColumn +
      (kRowWidth - kListExchangeColumn + 1 - static_cast<int>(kListExchangeTitle.size())) / 2;
  console.locate(kStatusRow, title_column);
  console.print_text(kListExchangeTitle);
}

void draw_rows(Console& console, const ListView& view, const FoodTable& table) {
  for (int row = 0; row < kListPageRows; ++row) {
    clear_row(console, kListFirstRow + row);
    const int index = view.top + row;
    // Goes on rather than stopping, so that the rows below a short list are still cleared of the
    // page shown before.
    if (index >= static_cast<int>(view.foods.size())) continue;
    console.locate(kListFirstRow + row, 1);
    console.color(index == view.current ? kHighlightColor : kTextColor);
    // Two steps of index: the row gives a place in view.foods, and that gives the place in
    // table.foods.
    console.print_text(list_row(
        listed_food(table.foods[static_cast<std::size_t>(view.foods[static_cast<std::size_t>(index)])])));
  }
  if (view.foods.empty()) {
    console.locate(kListFirstRow, 1);
    console.color(kMessageColor);
    console.print_text(table.food_count() == 0 ? "THE DATA BASE HOLDS NO FOOD." : "NO FOOD IN THIS GROUP.");
  }
  console.color(kTextColor);
}

// Asks for the start of a name and highlights the first food of the list
// whose name begins with it.
void search(Console& console, ListView& view, const FoodTable& table) {
  const std::string start = ask_on_message_line(console, kSearchPrompt);
  // A long answer may have scrolled the screen.
  draw_list_screen(console, view, table);
  // An empty answer leaves the highlight where it was; the redraw above has already put the note
  // back.
  if (start.empty()) return;
  const int found = first_name_starting(table, view.foods, start);
  if (found < 0) {
    // Shown after the redraw, which would overwrite it. Cursor moves redraw only the page, so the
    // message stays through them.
    show_list_message(console, "NO NAME IN THIS LIST BEGINS WITH " + start, kMessageColor);
    return;
  }
  highlight(view, found);
  draw_list_page(console, view, table);
}

}  // namespace

bool take_list_key(Console& console, ListView& view, const FoodTable& table, const Key& key) {
  if (move_highlight(view, key)) {
    draw_list_page(console, view, table);
  } else if (key.size() == 1 && key[0] >= '0' && key[0] <= '7') {
    show_group(view, table, key[0] - '0');
    draw_list_screen(console, view, table);
  } else if (key == "s" || key == "S") {
    search(console, view, table);
  } else {
    return false;
  }
  return true;
}

std::string group_title(int group) {
  if (group == 0) return "ALL GROUPS";
  return "GROUP " + std::to_string(group) + " " + std::string(group_name(group));
}

void show_group(ListView& view, const FoodTable& table, int group) {
  view.group = group;
  view.foods = foods_in_group(table, group);
  view.current = 0;
  view.top = 0;
}

// Needed after a change to the table because view.foods holds places in it. With the highlight on
// the last of 12 foods and one removed, index 11 becomes 10.
void refresh_foods(ListView& view, const FoodTable& table) {
  const int current = view.current;
  view.foods = foods_in_group(table, view.group);
  highlight(view, current);
}

void highlight(ListView& view, int index) {
  const int count = static_cast<int>(view.foods.size());
  // The inner max keeps the upper bound from falling to -1 on an empty list, which std::clamp does
  // not allow; current is then 0.
  view.current = std::clamp(index, 0, std::max(0, count - 1));
  if (view.current < view.top) view.top = view.current;
  // Pages just far enough to put the food on the bottom row: from top 0, index 20 gives top 3, so
  // the page holds 3 to 20.
  if (view.current >= view.top + kListPageRows) view.top = view.current - kListPageRows + 1;
  // No empty rows below the last food while there are foods above the page.
  view.top = std::clamp(view.top, 0, std::max(0, count - kListPageRows));
}

// Returns true for a handled key even when the highlight is already at the end and nothing moves.
bool move_highlight(ListView& view, const Key& key) {
  if (!is_extended(key)) return false;
  const int last = static_cast<int>(view.foods.size()) - 1;
  switch (key_code(key)) {
    case scan::kUp: highlight(view, view.current - 1); return true;
    case scan::kDown: highlight(view, view.current + 1); return true;
    case scan::kPgUp:
      view.top = std::max(0, view.top - kListPageRows);
      highlight(view, view.current - kListPageRows);
      return true;
    case scan::kPgDn:
      // Top moves along with the highlight, so the highlight keeps its row: top 0 and current 5
      // become 18 and 23. Top may pass the end here; highlight brings it back.
      view.top += kListPageRows;
      highlight(view, view.current + kListPageRows);
      return true;
    case scan::kHome: highlight(view, 0); return true;
    case scan::kEnd: highlight(view, last); return true;
    default: return false;
  }
}

void clear_to_banner(Console& console) {
  console.color(kTextColor, kScreenBackground, 0);
  console.cls();
  console.color(kBannerColor);
  draw_banner(console);
}

void draw_list_screen(Console& console, const ListView& view, const FoodTable& table) {
  clear_to_banner(console);
  console.locate(kHeaderRow, 1);
  console.color(kExchangeColor);
  console.print_text(kListHeader);
  draw_list_page(console, view, table);
  show_list_note(console, view);
  console.locate(kListKeysRow, 1);
  console.color(kFrameColor);
  // Cut to 79 characters, since writing column 80 of the bottom row would scroll the screen.
  console.print_text(view.keys.substr(0, kRowWidth));
  console.color(kTextColor);
}

void draw_list_page(Console& console, const ListView& view, const FoodTable& table) {
  draw_status(console, view);
  draw_rows(console, view, table);
}

void show_list_message(Console& console, std::string_view text, int color) {
  clear_row(console, kListMessageRow);
  console.locate(kListMessageRow, 1);
  console.color(color);
  console.print_text(whole_words(text, kRowWidth));
  console.color(kTextColor);
}

void show_list_note(Console& console, const ListView& view) {
  show_list_message(console, view.note, kNoteColor);
}

std::string ask_on_message_line(Console& console, std::string_view prompt) {
  clear_row(console, kListMessageRow);
  console.locate(kListMessageRow, 1);
  console.color(kTextColor);
  return console.input_text(prompt, Ask::kQuestion, AfterEnter::kStay);
}

}  // namespace forkwise
