/*
 * Draws the totals boxes from tables of fixed text rows and then writes the figures into the
 * blanks left in them. The drawing functions print downward from the current cursor row, while
 * show_totals writes to absolute rows, so the caller has to place the box first and draw it before
 * the values. Row widths are checked at compile time, because one row too long or too short would
 * shift the rows below it away from the positions the values use. Text is kept in UTF-8 and
 * converted to code page 437 only as it is printed.
 */
#include "screens/totals_screens.h"

#include <array>
#include <span>
#include <string_view>

#include "text/cp437.h"
#include "text/number_format.h"
#include "ui/colors.h"

namespace forkwise {
namespace {

// The box lines, in UTF-8; each is 80 characters, exactly one screen row, so
// that print_line moves down one row and never leaves an empty one.
// clang-format off
constexpr std::string_view kTop = "╔══════════════════════════════════════╦═══════════════════════════════════════╗";
constexpr std::string_view kCalories = "║             Calories                 ║               EXCHANGES               ║";
constexpr std::string_view kProtein = "║             gm. Protein              ║        Bread               Milk       ║";
constexpr std::string_view kCarbohydrate = "║             gm. Carbohydrates        ║        Meat                Vegetable  ║";
constexpr std::string_view kFat = "║             gm. Fat                  ║        Fat                 Fruit      ║";
constexpr std::string_view kFatLower = "║             gm. fat                  ║        Fat                 Fruit      ║";
constexpr std::string_view kBottom = "╚══════════════════════════════════════╩═══════════════════════════════════════╝";
// Closes the centre line and continues the outer frame in one row, where the meal box spends two
// on kBottom and kMenuTop. The servings box uses it twice.
constexpr std::string_view kDivider = "╠══════════════════════════════════════╩═══════════════════════════════════════╣";
constexpr std::string_view kMenuTop = "╔══════════════════════════════════════════════════════════════════════════════╗";
constexpr std::string_view kOption1 = "║ STRIKE  1.  To print the summary totals.                                     ║";
constexpr std::string_view kOption3 = "║         3.  To print in full size format.                                    ║";
constexpr std::string_view kOption4 = "║         4.  To print in small format for index card.                         ║";
constexpr std::string_view kOption6 = "║         6.  To print this screen                                             ║";
constexpr std::string_view kMenuBottom = "╚══════════════════════════════════════════════════════════════════════════════╝";
constexpr std::string_view kEmpty = "║                                                                              ║";
// The blanks before SERVINGS are left for the count, which the summary writes at row 11, column 45
// after the box is drawn.
constexpr std::string_view kServings = "║                        TOTALS FOR EACH OF      SERVINGS                      ║";
constexpr std::string_view kTotalTitle = "                                     TOTAL                                      ";
// clang-format on

// An option line in three runs: the middle one is the highlighted word.
struct OptionLine {
  std::string_view lead;
  // Empty for a line without a highlight, which is then given whole in lead.
  std::string_view word = {};
  std::string_view rest = {};
};

// The three runs share one screen row, so only their sum matters. In the meal box 17 + 8 + 55 =
// 80; in the servings box "display" has no trailing blank, and 17 + 7 + 56 = 80.
constexpr int option_glyph_count(const OptionLine& line) {
  return glyph_count(line.lead) + glyph_count(line.word) + glyph_count(line.rest);
}

constexpr std::array kMealLines = {kTop, kCalories, kProtein, kCarbohydrate,
                                   kFat, kBottom,   kMenuTop, kOption1};
constexpr std::array kTotalLines = {kTotalTitle, kTop,    kCalories, kProtein, kCarbohydrate,
                                    kFat,        kBottom, kMenuTop,  kEmpty,   kMenuBottom};
// Two label blocks: with the heading on row 4, kTop falls on row 5, the whole recipe on rows 6 to
// 9 and one serving on rows 12 to 15. Adding or removing a row here moves the fields away from
// show_totals.
constexpr std::array kServingsLines = {kTop,      kCalories, kProtein,  kCarbohydrate, kFat,
                                       kDivider,  kServings, kCalories, kProtein,      kCarbohydrate,
                                       kFatLower, kDivider,  kOption1};

// Items 2 to 7 only; item 1 is the last row of the line table printed before these.
constexpr std::array<OptionLine, 6> kMealOptions = {{
    {"║         2.  To ", "display ", "or print the selected list with nutritional data.     ║"},
    {kOption3},
    {kOption4},
    {"║         5.  To ", "display ", "or print the list of items not found.                 ║"},
    {kOption6},
    {"║         7.  ", "To return to the main menu.", "                                      ║"},
}};
constexpr std::array<OptionLine, 6> kServingsOptions = {{
    {"║         2.  To ", "display", " or print the selected list with nutritional data.     ║"},
    {kOption3},
    {kOption4},
    {"║         5.  To display or print the list of items not found.                 ║"},
    {kOption6},
    {"║         7.  ", "To return to the main menu.", "                                      ║"},
}};

// Counts glyphs rather than bytes, since a box character takes three bytes in UTF-8 but one
// column. The line tables differ in length and so are viewed as spans; a new table is checked only
// once it is listed here.
constexpr bool all_one_row() {
  for (const auto& lines :
       {std::span<const std::string_view>(kMealLines), std::span<const std::string_view>(kTotalLines),
        std::span<const std::string_view>(kServingsLines)})
    for (const auto line : lines)
      if (glyph_count(line) != 80) return false;
  for (const auto& options : {kMealOptions, kServingsOptions})
    for (const auto& line : options)
      if (option_glyph_count(line) != 80) return false;
  return glyph_count(kMenuBottom) == 80;
}
static_assert(all_one_row(), "every box line must fill exactly one screen row");

void print_lines(Console& console, std::span<const std::string_view> lines) {
  for (const auto line : lines) console.print_line(to_cp437(line));
}

// The row is ended by printing rest, so that call is needed even when rest is empty. The text
// colour is set again for each lead and rest, which confines word_color to the middle run.
void print_options(Console& console, std::span<const OptionLine> options, int word_color) {
  for (const auto& line : options) {
    console.color(kTextColor);
    console.print_text(to_cp437(line.lead));
    console.color(word_color);
    console.print_text(to_cp437(line.word));
    console.color(kTextColor);
    console.print_line(to_cp437(line.rest));
  }
}

// Where show_totals writes each value: label rows 6 to 9 of the box.
struct NutrientField {
  int row;
  int color;
  // A pointer to member, so that one loop can serve the four values; the same is done for the
  // exchanges.
  float Nutrients::*value;
};
struct ExchangeField {
  int row;
  int column;
  float Exchanges::*value;
};

// Five characters from column 7 end at column 11, short of the labels, which begin at column 15.
constexpr int kNutrientColumn = 7;
constexpr std::array<NutrientField, 4> kNutrientFields = {{
    {6, 15, &Nutrients::calories},
    {7, 10, &Nutrients::protein},
    {8, 14, &Nutrients::carbohydrate},
    {9, 12, &Nutrients::fat},
}};
constexpr std::array<ExchangeField, 6> kExchangeFields = {{
    {7, 42, &Exchanges::bread},
    {8, 42, &Exchanges::meat},
    {9, 42, &Exchanges::fat},
    {7, 62, &Exchanges::milk},
    {8, 62, &Exchanges::vegetable},
    {9, 62, &Exchanges::fruit},
}};

}  // namespace

// The offset moves all ten fields together: 0 fills rows 6 to 9, and 6 fills rows 12 to 15 for one
// serving. The line end after a value does no harm, as each field is located afresh.
void show_totals(Console& console, const Totals& totals, int offset) {
  for (const auto& field : kNutrientFields) {
    console.locate(offset + field.row, kNutrientColumn);
    console.color(field.color);
    console.print_line(format_using("#####", totals.nutrients.*field.value));
  }
  for (const auto& field : kExchangeFields) {
    console.locate(offset + field.row, field.column);
    console.color(kExchangeColor);
    console.print_line(format_using("###.#", totals.exchanges.*field.value));
  }
  console.locate(1, 1);
  console.color(kTextColor);
}

// Takes 16 rows: heading, eight lines, six options and the bottom. Started on row 4, it puts the
// labels on rows 6 to 9 and item 1 on row 12, where the summary menu places its first choice.
void draw_totals_box(Console& console) {
  console.color(kItemColor);
  console.locate_column(38);
  console.print_line("TOTALS");
  console.color(kTextColor);
  print_lines(console, kMealLines);
  print_options(console, kMealOptions, kExchangeColor);
  console.print_text(to_cp437(kMenuBottom));
}

// The title is itself a full row of the table, so no heading is printed apart. It too must start
// on row 4 for the labels to meet show_totals at offset 0.
void draw_total_box(Console& console) {
  console.color(kTextColor);
  print_lines(console, kTotalLines);
}

// Takes 21 rows, so it must start on row 4 to end on row 24; item 1 then falls on row 17, the
// summary menu's top row for a recipe.
void draw_servings_box(Console& console) {
  console.color(kItemColor);
  console.print_line("                                     TOTALS");
  console.color(kTextColor);
  print_lines(console, kServingsLines);
  print_options(console, kServingsOptions, kBannerColor);
  // Row 24: a line end here would scroll the screen.
  console.print_text(to_cp437(kMenuBottom));
}

}  // namespace forkwise
