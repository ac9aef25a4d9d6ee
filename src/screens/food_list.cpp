#include "screens/food_list.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "fooddb/food_lookup.h"
#include "nutrition/work_entry.h"
#include "screens/suggestion_picker.h"
#include "text/number_format.h"
#include "ui/box_chars.h"
#include "ui/clear_rows.h"
#include "ui/colors.h"

namespace forkwise {

namespace {

constexpr int kHeaderRow = 1;
constexpr int kDataRow = 2;
constexpr int kUpperRuleRow = 3;
constexpr int kNoticeRow = 4;
constexpr int kLowerRuleRow = 17;
constexpr int kPromptRow = 18;
constexpr int kPickerMessageRow = 20;
constexpr int kStatusRow = 25;

// A row is cleared with 79 blanks so that column 80 is never written and
// nothing scrolls.
constexpr int kRowWidth = 79;

constexpr std::string_view kDoneHint = "TO TOTAL OR QUIT, TYPE done";
constexpr int kDoneHintColumn = 53;
constexpr std::string_view kNamePrompt = "ENTER FOOD NAME   ";
constexpr std::string_view kColumnHeader =
    "    FOOD NAME           UNITS  GROUP  CALORIES  PROTEIN  CARB.   FAT       ";
constexpr std::string_view kDone = "done";
constexpr char kCutMark = '\xAF';  // », where a name too long for its field is cut

// The data line of a found food: the name at column 5, then each field after
// a tab to its column, and a last tab to column 71.
constexpr int kDataNameColumn = 5;
constexpr std::array<int, 6> kDataColumns = {25, 34, 40, 52, 58, 66};
constexpr int kDataEndColumn = 71;

// The quantity prompt "How many- " + unit + "? ____" puts its question mark
// at column 51, where the line input writes it again, so typing starts on
// the underscores.
constexpr int kQuantityPromptColumn = 36;
constexpr int kQuantityInputColumn = 51;
constexpr int kQuantityNoteColumn = 64;
constexpr int kQuantityNoteSeconds = 2;

// A status line is a few texts, each at its own column and colour.
struct Segment {
  int column;
  int color;
  std::string_view text;
};

void draw_rule(Console& console, int row) {
  console.locate(row, 1);
  console.print_text(std::string(kRowWidth, kDoubleHorizontal));
}

template <std::size_t N>
void write_status(Console& console, const std::array<Segment, N>& segments) {
  clear_row(console, kStatusRow);
  for (const Segment& segment : segments) {
    console.locate(kStatusRow, segment.column);
    console.color(segment.color);
    console.print_text(segment.text);
  }
}

// The list as it is typed, and the name chosen in the picker, which the
// next pass takes.
struct ListInProgress {
  const FoodTable& table;
  Evaluation evaluation;
  std::optional<std::string> picked_name;
  const FoodListWatch& watch;
};

void start_list(Console& console) {
  console.cls();
  console.discard_typeahead();
  console.locate(kStatusRow, kDoneHintColumn);
  console.color(kFrameColor);
  console.print_text(kDoneHint);
  draw_rule(console, kUpperRuleRow);
  draw_rule(console, kLowerRuleRow);
}

// Asks until a name is typed; an empty answer asks again in place.
std::string ask_food_name(Console& console) {
  for (;;) {
    console.color(kTextColor);
    console.locate(kPromptRow, 1);
    std::string name = console.input_text(kNamePrompt, Ask::kNoQuestion, AfterEnter::kLineEnd);
    if (!name.empty()) return name;
  }
}

// The name accepted in the picker on the last pass, if any; it is taken once.
std::optional<std::string> take_picker_choice(ListInProgress& list) {
  std::optional<std::string> choice = std::move(list.picked_name);
  list.picked_name.reset();
  return choice;
}

void show_found_food(Console& console, const WorkEntry& entry) {
  console.color(kTextColor);
  console.locate(kDataRow, kDataNameColumn);
  console.print_text(entry.name);
  const std::array<std::string, kDataColumns.size()> fields = {
      entry.unit,
      format_number(entry.group),
      format_number(entry.calories),
      format_number(entry.protein),
      format_number(entry.carbohydrate),
      format_number(entry.fat),
  };
  for (std::size_t i = 0; i < fields.size(); ++i) {
    console.tab_to(kDataColumns[i]);
    console.print_text(fields[i]);
  }
  console.tab_to(kDataEndColumn);

  write_status(console, std::array<Segment, 5>{{
                            {1, kFrameColor, "I FOUND "},
                            {10, kItemColor, entry.name},
                            {26, kFrameColor, " MEASURED BY THE "},
                            {44, kItemColor, entry.unit},
                            {kDoneHintColumn, kFrameColor, kDoneHint},
                        }});
}

void record_not_found(Console& console, ListInProgress& list, const std::string& lookup) {
  list.evaluation.not_found.names.push_back(lookup);
  // The name has columns 5 to 23 and a blank before the message; a longer
  // typed name is cut there, its last column marked », so that it neither
  // runs into the message nor scrolls the screen from row 25.
  constexpr std::size_t kNameRoom = 19;
  std::string shown = lookup.substr(0, lookup.find_last_not_of(' ') + 1);
  if (shown.size() > kNameRoom) shown = shown.substr(0, kNameRoom - 1) + kCutMark;
  write_status(console, std::array<Segment, 3>{{
                            {1, kFrameColor, "NO "},
                            {5, kItemColor, shown},
                            {25, kFrameColor, "PLEASE CHECK THE FOOD LIST. TYPE done TO TOTAL OR QUIT"},
                        }});
  console.color(kTextColor);
}

void show_quantity_note(Console& console, std::string_view note) {
  console.locate(kPromptRow, kQuantityNoteColumn);
  console.color(kNoteColor);
  console.print_text(note);
  console.pause(kQuantityNoteSeconds);
  console.color(kTextColor);
  console.locate(kPromptRow, kQuantityInputColumn);
  console.write_blanks(kRowWidth + 1 - kQuantityInputColumn);
}

enum class QuantityEnd { kAppended, kListDone };

// Asks how many units of the found food; an accepted answer appends it to
// the list, which the totals are made of.
QuantityEnd enter_quantity(Console& console, ListInProgress& list, WorkEntry entry) {
  console.color(kTextColor);
  console.locate(kPromptRow, kQuantityPromptColumn);
  console.print_text("How many- " + entry.unit + "? ____");
  for (;;) {
    console.locate(kPromptRow, kQuantityInputColumn);
    std::string text = console.input_text("", Ask::kQuestion, AfterEnter::kLineEnd);
    // Only these two spellings end the list here; any other is refused.
    if (text == "done" || text == "DONE") return QuantityEnd::kListDone;
    if (const std::string_view refusal = quantity_refusal(text); !refusal.empty()) {
      show_quantity_note(console, refusal);
      continue;
    }
    entry.quantity_text = std::move(text);
    if (list.watch.accepted) list.watch.accepted(entry);
    list.evaluation.work_file.entries.push_back(std::move(entry));
    return QuantityEnd::kAppended;
  }
}

// One name: looked up, then either its quantity or the suggestions. Returns
// false when the list ends.
bool enter_one_food(Console& console, ListInProgress& list) {
  clear_row(console, kPromptRow);
  clear_row(console, kPickerMessageRow);
  clear_row(console, kNoticeRow);
  console.color(kTextColor);
  console.locate(kPromptRow, 1);

  // A name chosen in the picker is a table name as stored: lowering it would
  // lose a name with capitals after its first letter.
  std::string name;
  if (auto choice = take_picker_choice(list)) {
    name = std::move(*choice);
  } else {
    name = lowercase_name(ask_food_name(console));
    if (name == kDone) return false;
  }

  clear_row(console, kDataRow);
  clear_rows_upward(console, 23, kPromptRow);
  clear_rows_upward(console, 16, kNoticeRow);
  const std::string lookup = lookup_name(name);
  clear_row(console, kDataRow);
  console.locate(kHeaderRow, 1);
  console.print_line(kColumnHeader);

  if (const auto food = find_food(list.table, lookup)) {
    const WorkEntry entry = work_entry(list.table.foods[*food]);
    show_found_food(console, entry);
    return enter_quantity(console, list, entry) == QuantityEnd::kAppended;
  }
  const SuggestionPick picked = offer_suggestions_entry(console, list.table, lookup);
  if (const auto* name = std::get_if<PickedName>(&picked)) {
    list.picked_name = name->name;
  } else {
    // Left with Esc (or with nothing to take): the list goes, so that it
    // does not stand under the next name as if it were that name's.
    clear_rows_upward(console, 16, kNoticeRow);
  }
  record_not_found(console, list, lookup);
  return true;
}

}  // namespace

Evaluation enter_food_list(Console& console, const FoodTable& table, EvaluationMode mode,
                           const FoodListWatch& watch) {
  start_list(console);
  if (watch.started) watch.started();
  ListInProgress list{table, {}, {}, watch};
  list.evaluation.mode = mode;
  while (enter_one_food(console, list)) {
  }
  return std::move(list.evaluation);
}

}  // namespace forkwise
