#include "ui/menu_select.h"

#include <algorithm>
#include <cmath>

#include "platform/keys.h"
#include "ui/colors.h"

namespace forkwise {

namespace {

// What a two-character key does to the choice. The codes are compared as
// plain numbers, so the scan codes 56, 50, 55, 57, 49 and 51 (which happen to
// be the digits' character codes) act like the cursor keys too.
enum class Move { kUp, kDown, kFirst, kLast };
struct KeyMove {
  int code;
  Move move;
};
constexpr KeyMove kKeyMoves[] = {
    {72, Move::kUp},    {56, Move::kUp},    {80, Move::kDown},  {50, Move::kDown},
    {71, Move::kFirst}, {73, Move::kFirst}, {55, Move::kFirst}, {57, Move::kFirst},
    {79, Move::kLast},  {81, Move::kLast},  {49, Move::kLast},  {51, Move::kLast},
};

bool whole_in_range(float value, float low, float high) {
  return value >= low && value <= high && std::floor(value) == value;
}

struct Menu {
  Console& console;
  const std::vector<std::string>& items;
  float top_row;
  int column;
  int foreground;
  int background;
  float row_spacing;

  void write(int item, int fg, int bg) const {
    console.color(fg, bg);
    console.locate(menu_position(top_row + static_cast<float>(item - 1) * row_spacing), column);
    console.print_text(items[static_cast<std::size_t>(item)]);
  }
  void write_plain(int item) const { write(item, foreground, background); }
  void write_highlighted(int item) const { write(item, kHighlightColor, kScreenBackground); }
};

int wrapped(int choice, int count) {
  if (choice > count) return 1;
  if (choice < 1) return count;
  return choice;
}

}  // namespace

int menu_position(float value) {
  // Values far off the screen are held to a range that converts safely;
  // locate keeps the cursor on the screen.
  if (std::isnan(value)) return 1;
  const double rounded = std::nearbyint(static_cast<double>(value));
  return static_cast<int>(std::clamp(rounded, -1000.0, 1000.0));
}

bool menu_arguments_ok(int count, float top_row, float column, float foreground, float background,
                       int row_bound) {
  // Written so that a NaN fails every comparison and thus the check.
  if (count < 1) return false;
  if (!(column <= 79)) return false;
  if (!(static_cast<float>(count) + top_row <= static_cast<float>(row_bound))) return false;
  if (!whole_in_range(foreground, 0, 31)) return false;
  return whole_in_range(background, 0, 15);
}

void bad_menu_parameters(Console& console) {
  console.print_line("BAD PARAMETER(S) IN MENU CALL");
  console.wait_keys(1);
  console.stop_program(0);
}

int menu_select(Console& console, std::vector<std::string>& items, const MenuLayout& layout, int choice) {
  const auto& [top_row, column, foreground, background, row_spacing] = layout;
  const int count = static_cast<int>(items.size()) - 1;
  if (!menu_arguments_ok(count, top_row, column, foreground, background, 24)) {
    bad_menu_parameters(console);
  }

  std::size_t width = 0;
  for (int i = 1; i <= count; ++i) width = std::max(width, items[static_cast<std::size_t>(i)].size());

  const std::string& title = items[0];
  if (!title.empty() && top_row != 1) {
    const float indent = (static_cast<float>(width) - static_cast<float>(title.size())) / 2;
    console.locate(menu_position(top_row - 1), menu_position(indent + column));
    console.print_text(title);
  }

  const Menu menu{console,
                  items,
                  top_row,
                  menu_position(column),
                  static_cast<int>(foreground),
                  static_cast<int>(background),
                  row_spacing};
  for (int i = 1; i <= count; ++i) {
    std::string& item = items[static_cast<std::size_t>(i)];
    item.resize(width, ' ');
    menu.write_plain(i);
  }

  // The incoming choice is the caller's; one outside the items is wrapped
  // like a move past either end rather than read outside the table.
  choice = wrapped(choice, count);
  int previous = choice;
  for (bool finished = false; !finished;) {
    menu.write_plain(previous);
    menu.write_highlighted(choice);
    previous = choice;

    const Key key = console.wait_key();
    const int code = key_code(key);
    finished = code == kEnter || code == kEsc;
    if (key.size() == 1) {
      for (int i = 1; i <= count; ++i) {
        const std::string& item = items[static_cast<std::size_t>(i)];
        if (!item.empty() && static_cast<unsigned char>(item[0]) == code) {
          choice = i;
          menu.write_plain(previous);
          menu.write_highlighted(choice);
          finished = true;
          break;
        }
      }
    } else {
      const auto* move = std::find_if(std::begin(kKeyMoves), std::end(kKeyMoves),
                                      [code](const KeyMove& m) { return m.code == code; });
      if (move != std::end(kKeyMoves)) {
        switch (move->move) {
          case Move::kUp: --choice; break;
          case Move::kDown: ++choice; break;
          case Move::kFirst: choice = 1; break;
          case Move::kLast: choice = count; break;
        }
      }
    }
    choice = wrapped(choice, count);
  }
  console.color(menu.foreground, menu.background);
  return choice;
}

}  // namespace forkwise
