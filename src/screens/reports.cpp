#include "screens/reports.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "nutrition/totals.h"
#include "nutrition/unit_text.h"
#include "nutrition/work_entry.h"
#include "text/columns.h"
#include "text/cp437.h"
#include "text/number_format.h"
#include "ui/banner.h"
#include "ui/box_chars.h"
#include "ui/screen_frame.h"

namespace forkwise {

namespace {

// ---- Epson FX-80 sequences, byte for byte (several hold a NUL) ----

template <std::size_t N>
constexpr std::string_view bytes_of(const std::array<char, N>& bytes) {
  return {bytes.data(), N};
}

constexpr std::array<char, 1> kTabByte{9};
// ESC D with the stops of each layout, closed by NUL; ESC D NUL clears them.
constexpr std::array<char, 10> kSummaryTabStops{27, 68, 7, 15, 37, 42, 49, 62, 69, 0};
constexpr std::array<char, 11> kListTabStops{27, 68, 21, 28, 36, 40, 48, 56, 64, 71, 0};
constexpr std::array<char, 9> kRecipeTabStops{27, 68, 3, 10, 19, 38, 45, 54, 0};
constexpr std::array<char, 3> kClearTabStops{27, 68, 0};
// A line feed, then one line of unidirectional printing.
constexpr std::array<char, 3> kReportEnd{10, 27, 60};
constexpr std::array<char, 1> kFormFeed{12};
constexpr std::array<char, 1> kCondensedOn{15};
constexpr std::array<char, 1> kCondensedOff{18};
constexpr std::array<char, 2> kEighthInchSpacing{27, 48};
constexpr std::array<char, 2> kSixthInchSpacing{27, 50};

// ---- Texts ----

constexpr std::string_view kSummaryNamePrompt = "What is the name of this summary";
constexpr std::string_view kRecipeNamePrompt = "What is the name of this recipe";
constexpr std::string_view kNoEntry = "NO ENTRY IN WORK FILE";

constexpr std::string_view kTotalsTitle = "                                     TOTALS";
constexpr std::string_view kTotalsRule =
    "   __________________________________________________________________________";

// One line of the summary totals: a nutrient and, on three of them, two
// exchanges. Values are picked by the report; these are the words.
struct SummaryLine {
  std::string_view nutrient;
  std::string_view left_exchange;  // empty on the first line
  std::string_view right_exchange;
};
constexpr std::array<SummaryLine, 4> kSummaryLines{{
    {"CALORIES                                EXCHANGES", "", ""},
    {"gm. Protein", "Bread", "Milk"},
    {"gm. Carbohydrates", "Meat", "Vegetable"},
    {"gm. Fat", "Fat", "Fruit"},
}};

constexpr std::string_view kListQuestion = "DO YOU WANT HARD COPY?  Y/N";
constexpr std::string_view kListScreenHeader =
    "FOOD NAME        QTY.  UNITS   GROUP CALORIES PROTEIN CARB.   FAT        ";
constexpr std::string_view kListPrinterHeader =
    "FOOD NAME             QTY.  UNITS GROUP CALORIES PROTEIN   CARB.   FAT        ";
constexpr std::string_view kListContinue = "Strike space bar to continue";

constexpr std::string_view kNotFoundQuestion = "Do you want a hard copy? y/n";
constexpr std::string_view kNotFoundContinue = "Strike space bar to continue.";

// The food list's screen columns: name, quantity, unit, group, calories,
// protein, carbohydrate, fat.
constexpr std::array<int, 8> kListColumns{4, 21, 28, 38, 42, 50, 57, 64};
// Its foods stand on rows 8 to 24, inside the frame's columns 2 to 78; the
// page hint ends on the frame's bottom line before its last two strokes.
constexpr int kListFirstRow = 8;
constexpr std::size_t kListPageRows = 17;
constexpr int kListInsideWidth = 77;
constexpr std::string_view kListPagesHint = " PgDn NEXT PAGE, PgUp BACK: PAGE ";
constexpr int kListHintEnd = 76;

// The copy of the totals screen: its right border goes in place of columns
// 79 and 80.
constexpr int kCopyFirstRow = 4;
constexpr int kCopyDividerRow = 10;
constexpr int kCopyLastRowMeal = 10;
constexpr int kCopyLastRowRecipe = 16;
constexpr int kCopyColumns = 78;
constexpr int kTitleColumn = 30;

// A recipe's summary is of one serving, and says so and of how many: the
// whole pot's figures would read quite differently. Centred as the meal's
// title is.
std::string recipe_totals_title(float servings) {
  const std::string count = without_blanks(format_number(servings));
  const std::string title =
      "TOTALS OF ONE SERVING - THE RECIPE MAKES " + count + (count == "1" ? " SERVING" : " SERVINGS");
  const std::size_t indent = title.size() < 80 ? (80 - title.size()) / 2 : 0;
  return std::string(indent, ' ') + title;
}

// ---- Pieces shared by the reports ----

void printer_pieces(Console& console, std::initializer_list<std::string_view> pieces) {
  for (const std::string_view piece : pieces) console.printer_text(piece);
}

// Both name prompts stand at row 4, column 20, over the totals screen.
std::string ask_report_name(Console& console, std::string_view prompt) {
  console.locate(4, 20);
  return console.input_text(prompt, Ask::kQuestion, AfterEnter::kLineEnd);
}

// Waits for Y, y, N or n (anything else rings the bell); true for a yes.
// Only a key pressed once the question is shown answers it.
bool ask_hard_copy(Console& console) {
  Key key = console.wait_fresh_key();
  for (;; key = console.wait_key()) {
    if (key == "Y" || key == "y") return true;
    if (key == "N" || key == "n") return false;
    console.beep();
  }
}

// One ingredient of the recipe layouts: amount, word part, food name, each
// behind a tab. The line end is the caller's.
void print_ingredient(Console& console, const WorkEntry& entry) {
  const double amount = text_value(entry.quantity_text) * unit_amount(entry.unit);
  const std::string amount_text = format_using("###.##", amount);
  const std::string word = split_unit(entry.unit).word;
  printer_pieces(console, {bytes_of(kTabByte), amount_text, bytes_of(kTabByte), printable(word),
                           bytes_of(kTabByte), printable(entry.name)});
}

// One food of the food list: its fields as the screen and the printer show
// them.
using ListLine = std::array<std::string, 8>;

ListLine list_line(const WorkEntry& entry) {
  const float q = quantity_value(entry);
  return {
      entry.name,
      format_number(q),
      entry.unit,
      format_number(entry.group),
      format_number(std::trunc(entry.calories * q)),
      format_using("####.#", entry.protein * q),
      format_using("####.#", entry.carbohydrate * q),
      format_using("####.#", entry.fat * q),
  };
}

// Draws one page of the food list on rows 8 to 24 inside the frame, and,
// where there are more, which page it is and the keys that turn them on the
// frame's bottom line.
void draw_list_page(Console& console, const std::vector<ListLine>& lines, std::size_t page,
                    std::size_t pages) {
  for (int row = kListFirstRow; row < kListFirstRow + static_cast<int>(kListPageRows); ++row) {
    console.locate(row, 2);
    console.write_blanks(kListInsideWidth);
  }
  const std::size_t first = page * kListPageRows;
  const std::size_t last = std::min(lines.size(), first + kListPageRows);
  for (std::size_t i = first; i < last; ++i) {
    const int row = kListFirstRow + static_cast<int>(i - first);
    for (std::size_t field = 0; field < lines[i].size(); ++field) {
      console.locate(row, kListColumns[field]);
      console.print_text(lines[i][field]);
    }
  }
  if (pages > 1) {
    const std::string hint =
        std::string(kListPagesHint) + std::to_string(page + 1) + " OF " + std::to_string(pages) + " ";
    console.locate(25, kListHintEnd - static_cast<int>(hint.size()) + 1);
    console.print_text(hint);
  }
}

}  // namespace

void finish_report(Console& console) {
  console.printer_text(bytes_of(kReportEnd));
  console.end_report();
}

void next_report_page(Console& console) { console.printer_text(bytes_of(kFormFeed)); }

void finish_report_page(Console& console) {
  console.printer_text(bytes_of(kReportEnd));
  next_report_page(console);
  console.end_report();
}

// Item 1. The summary loop sets ServingsKnown when this returns (as after
// items 2 to 4), so a recipe's servings are not asked again.
void print_summary_totals(Console& console, const Evaluation& evaluation) {
  const std::string name = ask_report_name(console, kSummaryNamePrompt);

  // A recipe's summary is one serving, as the last lines of its totals screen.
  const Totals whole = totals_of(evaluation.work_file.entries);
  const Totals totals =
      evaluation.mode == EvaluationMode::kRecipe ? per_serving(whole, evaluation.servings) : whole;
  const Nutrients& nutrients = totals.nutrients;
  const Exchanges& exchanges = totals.exchanges;
  const std::array<float, 4> nutrient_values{nutrients.calories, nutrients.protein, nutrients.carbohydrate,
                                             nutrients.fat};
  const std::array<float, 4> left_values{0, exchanges.bread, exchanges.meat, exchanges.fat};
  const std::array<float, 4> right_values{0, exchanges.milk, exchanges.vegetable, exchanges.fruit};

  console.printer_line(printable(name));
  console.printer_text(bytes_of(kSummaryTabStops));
  console.printer_line(evaluation.mode == EvaluationMode::kRecipe ? recipe_totals_title(evaluation.servings)
                                                                  : std::string(kTotalsTitle));
  console.printer_line(kTotalsRule);
  for (std::size_t i = 0; i < kSummaryLines.size(); ++i) {
    const SummaryLine& line = kSummaryLines[i];
    printer_pieces(console, {bytes_of(kTabByte), format_using("#####", nutrient_values[i]),
                             bytes_of(kTabByte), line.nutrient});
    if (!line.left_exchange.empty()) {
      printer_pieces(console,
                     {bytes_of(kTabByte), bytes_of(kTabByte), format_using("###.#", left_values[i]),
                      bytes_of(kTabByte), line.left_exchange, bytes_of(kTabByte),
                      format_using("###.#", right_values[i]), bytes_of(kTabByte), line.right_exchange});
    }
    console.printer_line();
  }
  console.printer_text(bytes_of(kClearTabStops));
  finish_report(console);
}

// Item 2.
void show_food_list(Console& console, const Evaluation& evaluation) {
  console.cls();
  console.print_line(kListQuestion);
  const bool hard_copy = ask_hard_copy(console);

  console.cls();
  draw_banner(console);
  draw_screen_frame(console);
  console.locate(6, 4);
  console.print_line(kListScreenHeader);

  const auto& entries = evaluation.work_file.entries;
  std::vector<ListLine> lines;
  lines.reserve(entries.size());
  for (const WorkEntry& entry : entries) lines.push_back(list_line(entry));

  if (hard_copy) {
    console.printer_line(kListPrinterHeader);
    for (const ListLine& fields : lines) {
      console.printer_text(bytes_of(kListTabStops));
      console.printer_text(printable(fields[0]));
      for (std::size_t i = 1; i < fields.size(); ++i)
        printer_pieces(console, {bytes_of(kTabByte), printable(fields[i])});
      // The stops are cleared on every food line and set again before the next.
      console.printer_line(bytes_of(kClearTabStops));
    }
    finish_report(console);
  }

  if (lines.empty()) {
    console.locate(kListFirstRow, 4);
    console.print_line(kNoEntry);
  }
  // The list is read inside its frame a page at a time: PgDn and PgUp turn
  // the pages, any other key goes on.
  const std::size_t pages = std::max<std::size_t>(1, (lines.size() + kListPageRows - 1) / kListPageRows);
  std::size_t page = 0;
  for (;;) {
    if (!lines.empty()) draw_list_page(console, lines, page, pages);
    console.locate(25, 4);
    console.print_text(kListContinue);
    const Key key = console.wait_key();
    if (pages > 1 && is_extended(key)) {
      if (key_code(key) == scan::kPgDn) {
        if (page + 1 < pages) ++page;
        continue;
      }
      if (key_code(key) == scan::kPgUp) {
        if (page > 0) --page;
        continue;
      }
    }
    return;
  }
}

// Item 3.
void print_recipe_full(Console& console, const Evaluation& evaluation) {
  const std::string name = ask_report_name(console, kRecipeNamePrompt);
  console.printer_line("   " + printable(name));
  console.printer_text(bytes_of(kRecipeTabStops));
  console.printer_line();

  if (evaluation.work_file.entries.empty()) {
    console.print_line(kNoEntry);
    // The totals screen is drawn again at once; let the message be read.
    console.pause(2);
  }
  for (const WorkEntry& entry : evaluation.work_file.entries) {
    print_ingredient(console, entry);
    console.printer_line();
  }
  console.printer_text(bytes_of(kClearTabStops));
  finish_report(console);
}

// Item 4: two ingredients a line, filling the six recipe tab stops.
void print_recipe_card(Console& console, const Evaluation& evaluation) {
  console.printer_text(bytes_of(kCondensedOn));
  console.printer_text(bytes_of(kEighthInchSpacing));
  const std::string name = ask_report_name(console, kRecipeNamePrompt);
  console.printer_line("   " + printable(name));
  console.printer_text(bytes_of(kRecipeTabStops));
  console.printer_line();

  const auto& entries = evaluation.work_file.entries;
  if (entries.empty()) {
    console.print_line(kNoEntry);
    console.pause(2);
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    print_ingredient(console, entries[i]);
    // Two ingredients a line. An odd last one ends its line too: the head
    // goes back to the left margin, where the next report starts.
    if (i % 2 == 1 || i + 1 == entries.size()) console.printer_line();
  }
  console.printer_text(bytes_of(kCondensedOff));
  console.printer_text(bytes_of(kSixthInchSpacing));
  console.printer_text(bytes_of(kClearTabStops));
  finish_report(console);
}

// Item 5. ServingsKnown stays as it is after this one.
void show_not_found(Console& console, const Evaluation& evaluation) {
  console.cls();
  if (evaluation.not_found.names.empty()) return;
  console.print_line(kNotFoundQuestion);
  const bool hard_copy = ask_hard_copy(console);

  for (const std::string& name : evaluation.not_found.names) {
    if (hard_copy) console.printer_line(printable(name));
    console.print_line(name);
  }
  console.locate(25, 1);
  console.print_text(kNotFoundContinue);
  console.wait_key();
  if (hard_copy) finish_report(console);
}

// Item 6. The summary menu is offered again over this screen without a
// redraw, so the screen must still show the totals when this returns.
void print_screen(Console& console, const Evaluation& evaluation) {
  // The typed name echoes across the rows below the prompt when it is long,
  // and a rejected answer writes "Redo from start" into the box: what the
  // prompt changed is put back from this copy before the screen is printed.
  const Screen before = console.screen();
  const std::string name = ask_report_name(console, kSummaryNamePrompt);
  for (int row = 1; row <= Screen::kLastScrollRow; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      const Cell& cell = before.cell(row, column);
      if (console.screen().cell(row, column) == cell) continue;
      console.locate(row, column);
      console.color(cell.foreground, cell.background);
      console.print_text(std::string(1, static_cast<char>(cell.code)));
    }
  }
  console.color(before.foreground(), before.background());

  console.locate(4, 19);
  console.write_blanks(50);
  // Cut to what the copy shows (up to column 78), so that a long name stays
  // on its row instead of being pushed over the box.
  std::string title = "Totals for " + name;
  title.resize(std::min<std::size_t>(title.size(), kCopyColumns - kTitleColumn + 1));
  console.locate(4, kTitleColumn);
  console.print_text(title);

  const int last_row = evaluation.mode == EvaluationMode::kMeal ? kCopyLastRowMeal : kCopyLastRowRecipe;
  for (int row = kCopyFirstRow; row <= last_row; ++row) {
    for (int column = 1; column <= kCopyColumns; ++column) {
      const char code = static_cast<char>(console.screen_char(row, column));
      console.printer_text(printable(std::string_view(&code, 1)));
    }
    if (row == kCopyFirstRow) {  // the title row has no border
      console.printer_line();
      continue;
    }
    char border = kDoubleVertical;
    if (row == kCopyFirstRow + 1) {
      border = kDoubleTopRight;
    } else if (row == last_row) {
      border = kDoubleBottomRight;
    } else if (row == kCopyDividerRow) {
      border = kDoubleRightTee;
    }
    console.printer_line(std::string_view(&border, 1));
  }
  console.printer_line();
  console.end_report();
}

}  // namespace forkwise
