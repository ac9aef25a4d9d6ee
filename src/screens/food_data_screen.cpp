#include "screens/food_data_screen.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "fooddb/food_lookup.h"
#include "fooddb/food_table.h"
#include "nutrition/totals.h"
#include "nutrition/work_entry.h"
#include "screens/suggestion_picker.h"
#include "screens/totals_screens.h"
#include "ui/banner.h"
#include "ui/clear_rows.h"
#include "ui/colors.h"

namespace forkwise {
namespace {

constexpr std::string_view kReturnLine = "ENTER `done' TO RETURN TO MAIN MENU";
constexpr std::string_view kNamePrompt = "ENTER FOOD NAME   _______________";
constexpr std::string_view kTooLong = "TOO MANY LETTERS.  LIMIT IS 15";
constexpr int kCaptionRow = 4;
constexpr int kCaptionColumn = 28;
constexpr int kInputRow = 12;  // inside the empty box under the totals

void print_return_line(Console& console) {
  console.locate(25, 1);
  console.print_text(kReturnLine);
}

// The banner and the empty TOTAL box; the caller has cleared the screen.
void draw_screen(Console& console) {
  console.locate(1, 14);
  console.color(kBannerColor);
  draw_banner(console);
  console.color(kTextColor);
  draw_total_box(console);
  print_return_line(console);
}

// The name typed over the underscores, starting at column 20.
std::string ask_food_data_name(Console& console) {
  print_return_line(console);
  console.locate(kInputRow, 2);
  console.print_line(kNamePrompt);
  console.locate(kInputRow, 19);
  return console.input_text(" ", Ask::kNoQuestion, AfterEnter::kStay);
}

void show_caption(Console& console, const std::string& name, const std::string& unit) {
  console.locate(kCaptionRow, kCaptionColumn);
  console.color(kMessageColor);
  console.print_line(name + "  " + unit);
  console.color(kTextColor);
}

// One unit of the food, as a food list of it alone would count it (a group
// outside 1 to 7 adds nothing).
void show_one_unit(Console& console, const WorkEntry& food) {
  const Totals totals = totals_of_one_unit(food);
  console.locate(25, 1);
  show_totals(console, totals, 0);
}

}  // namespace

void food_data_screen(Console& console, const FoodTable& table) {
  std::string lookup;  // as looked up
  // The food whose values the box shows, named in the caption with its
  // unit: never a name that was not found beside another food's values.
  std::string shown_name;
  std::string shown_unit;
  // What became of the picker shown on the last pass, taken on this one.
  std::optional<SuggestionPick> picked;
  console.cls();
  console.color(kFrameColor);
  draw_screen(console);

  for (;;) {
    console.locate(kCaptionRow, 1);
    console.write_blanks(78);

    std::string name;
    bool name_taken = false;
    const bool picker_shown = picked.has_value();
    if (picked && std::holds_alternative<NothingToOffer>(*picked)) {
      clear_row(console, 25);
      print_return_line(console);
    } else if (picked && std::holds_alternative<PickedName>(*picked)) {
      name = std::get<PickedName>(*picked).name;
      name_taken = true;
    } else {
      show_caption(console, shown_name, shown_unit);
    }
    if (!name_taken) name = ask_food_data_name(console);

    if (picker_shown) {
      // The redraw empties the box: no food is shown any more.
      console.color(kFrameColor);
      console.cls();
      draw_screen(console);
      shown_name.clear();
      shown_unit.clear();
    }
    picked.reset();
    while (name.empty()) name = ask_food_data_name(console);

    console.locate(kInputRow, 2);
    console.write_blanks(77);  // the box borders in columns 1 and 80 stay
    clear_rows_upward(console, 25, 14);

    // A name taken from the picker is a stored name and is looked up as it
    // stands: lowering it would lose an appended name with capitals in it.
    if (!name_taken) name = lowercase_name(name);
    if (name == "done") {
      console.cls();
      return;
    }
    if (name.size() > static_cast<std::size_t>(kNameWidth)) {
      // Seen for two seconds where the name was typed; then the row is free
      // for the picker's own message, and the suggestions (by the first two
      // letters) cover the lower screen.
      console.locate(kInputRow, 2);
      console.color(kMessageColor);
      console.print_text(kTooLong);
      console.color(kTextColor);
      console.pause(2);
      console.locate(kInputRow, 2);
      console.write_blanks(77);
      lookup = name;
    } else {
      lookup = lookup_name(name);
      if (const auto food = find_food(table, lookup)) {
        const WorkEntry entry = work_entry(table.foods[*food]);
        shown_name = lookup;
        shown_unit = entry.unit;
        show_one_unit(console, entry);
        continue;
      }
    }
    // Not found: the box is emptied, so that the figures of the food shown
    // before never stand under "I did not find that" as if they were this
    // name's, nor under the caption after Esc.
    console.locate(kCaptionRow, 1);
    draw_total_box(console);
    shown_name.clear();
    shown_unit.clear();
    picked = offer_suggestions_food_data(console, table, lookup);
  }
}

}  // namespace forkwise
