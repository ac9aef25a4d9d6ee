#include "screens/summary.h"

#include <array>
#include <string>
#include <vector>

#include "nutrition/totals.h"
#include "screens/food_list.h"
#include "screens/reports.h"
#include "screens/totals_screens.h"
#include "text/decimal.h"
#include "text/number_format.h"
#include "ui/banner.h"
#include "ui/colors.h"
#include "ui/menu_select.h"
#include "ui/print_report.h"

namespace forkwise {
namespace {

constexpr int kReturnItem = 7;
constexpr int kPrintScreenItem = 6;

// Items 1 to 5 of the summary menu: a report that runs to its end, after
// which the totals screen is drawn again.
struct SummaryReport {
  void (*run)(Console&, const Evaluation&);
  bool confirms_servings;  // the servings question is not asked again
};
constexpr std::array<SummaryReport, 5> kReports = {{
    {print_summary_totals, true},
    {show_food_list, true},
    {print_recipe_full, true},
    {print_recipe_card, true},
    {show_not_found, false},
}};

// The servings line has room for a count of four characters as it is shown
// (9999, 1.25, .001); a longer one runs over its label, and a count too small
// to show that way (1E-04) makes the values per serving huge or infinite.
constexpr std::size_t kServingsWidth = 4;

bool fits_servings_line(float servings) {
  // format_number puts a blank before the digits and one after them.
  return servings > 0 && format_number(servings).size() <= kServingsWidth + 2;
}

// The servings question's row; its notes stand where the quantity's do.
constexpr int kServingsRow = 12;
constexpr int kServingsColumn = 30;
constexpr int kServingsNoteColumn = 64;
constexpr int kServingsNoteSeconds = 2;

// Clears the refused answer so that the next one is not read against its
// leftover digits ("0.00" then "4" would show "4.00"); the box border in
// column 80 stays.
void clear_servings_answer(Console& console) {
  console.locate(kServingsRow, kServingsColumn);
  console.write_blanks(50);
}

// Asks until the answer is a count of servings, over 0 and at most 9999,
// that fits the servings line, at the same place each time. A text that is
// not a number gets its note, any other refusal the bell.
float ask_servings(Console& console) {
  for (;;) {
    console.locate(kServingsRow, kServingsColumn);
    console.color(kItemColor + kBlink);
    const std::string answer = console.input_text("How many servings", Ask::kQuestion, AfterEnter::kLineEnd);
    console.color(kTextColor);
    if (!answer.empty() && !is_typed_number(answer, Minus::kAllowed)) {
      console.locate(kServingsRow, kServingsNoteColumn);
      console.color(kNoteColor);
      console.print_text(kNotNumberNote);
      console.pause(kServingsNoteSeconds);
      console.color(kTextColor);
      clear_servings_answer(console);
      continue;
    }
    // Checked as the double it is read as, before it becomes a float.
    constexpr double kMostServings = 9999;
    const double value = text_value(answer);
    if (value <= kMostServings && fits_servings_line(static_cast<float>(value)))
      return static_cast<float>(value);
    console.beep();
    clear_servings_answer(console);
  }
}

// The recipe's second screen: the whole recipe, then one serving.
void draw_servings_screen(Console& console, const Evaluation& evaluation, const Totals& whole) {
  console.cls();
  console.color(kBannerColor);
  draw_banner(console);
  console.color(kTextColor);
  console.locate(4, 1);
  draw_servings_box(console);
  show_totals(console, whole, 0);

  console.locate(11, 45);
  console.color(2);
  console.print_text(format_number(evaluation.servings));
  console.color(kTextColor);

  show_totals(console, per_serving(whole, evaluation.servings), 6);
}

void draw_summary(Console& console, Evaluation& evaluation) {
  const bool meal = evaluation.mode == EvaluationMode::kMeal;
  if (meal) {
    console.cls();
    console.color(kBannerColor);
    draw_banner(console);
    console.locate(4, 1);
    draw_totals_box(console);
  } else {
    console.color(kFrameColor);
    console.cls();
    console.locate(1, 14);
    console.color(kBannerColor);
    draw_banner(console);
    console.color(kTextColor);
    draw_total_box(console);
  }

  console.locate(1, 1);
  const Totals totals = totals_of(evaluation.work_file.entries);
  console.locate(25, 1);
  console.write_blanks(79);
  show_totals(console, totals, 0);
  console.locate(1, 1);
  console.color(kTextColor);

  if (meal) return;
  if (!evaluation.servings_known) evaluation.servings = ask_servings(console);
  draw_servings_screen(console, evaluation, totals);
}

int summary_menu(Console& console, EvaluationMode mode) {
  std::vector<std::string> items = {"", "1.", "2.", "3.", "4.", "5.", "6.", "7."};
  const float top_row = mode == EvaluationMode::kMeal ? 12 : 17;
  console.color(kHighlightColor, kScreenBackground);
  const MenuLayout layout{
      .top_row = top_row, .column = 11, .foreground = kItemColor, .background = kScreenBackground};
  // Enter alone leaves the evaluation for the main menu: a key typed ahead
  // of the menu (an Enter after "done") must not choose in it.
  console.discard_typeahead();
  const int choice = menu_select(console, items, layout, kReturnItem);
  console.color(kTextColor, kScreenBackground);
  return choice;
}

}  // namespace

void show_summary(Console& console, Evaluation& evaluation) {
  // One loop for the whole summary: a report returns here, so going round
  // any number of times keeps the stack where it is.
  for (;;) {
    draw_summary(console, evaluation);
    int choice = summary_menu(console, evaluation.mode);
    bool failed = false;
    while (choice == kPrintScreenItem) {
      // The copy has been made of what is on the screen; the menu comes
      // again over the same screen. A copy that failed has written over
      // it, so the totals are drawn again.
      failed = !print_report(console, [&] { print_screen(console, evaluation); });
      if (failed) break;
      console.beep();
      choice = summary_menu(console, evaluation.mode);
    }
    if (failed) continue;
    if (choice < 1 || choice > static_cast<int>(kReports.size())) return;
    const SummaryReport& report = kReports[static_cast<std::size_t>(choice - 1)];
    // A report the printer failed comes back here as one that ran through,
    // with the evaluation as it was: it can be printed again.
    print_report(console, [&] { report.run(console, evaluation); });
    if (report.confirms_servings) evaluation.servings_known = true;
  }
}

}  // namespace forkwise
