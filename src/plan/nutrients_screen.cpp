/*
 * Draws a day's further nutrients as a table: a column for each nutrient, two rows for each meal
 * and for the day, and a row of targets below. The figures arrive already worked out in the view;
 * the code here turns them into text, marks and colours. Meals and the day share one routine for
 * their totals, and one column rule keeps heads, amounts, counts and targets aligned. The bottom
 * message row carries the legend unless there is a message to show.
 */
#include "plan/nutrients_screen.h"

#include <array>
#include <optional>
#include <string>

#include "plan/day_screen.h"
#include "plan/day_view_frame.h"
#include "text/columns.h"
#include "ui/colors.h"
#include "ui/put_text.h"

namespace forkwise {

namespace {

// The day's totals fill this row and the next, so the targets start two rows down.
constexpr int kDayRow = 20;
constexpr int kTargetRow = 22;
constexpr int kNameColumn = 2;
constexpr int kFirstColumn = 13;
// Six columns of 11 from column 13 end at column 78.
constexpr int kColumnWidth = 11;

// Single bytes of the PC character set (code page 437), so each mark takes one column.
constexpr char kAtLeast = '\xF2';  // ≥
constexpr char kMet = '\xFB';      // √

// In the order of the nutrient index, which also picks the column, the total and the target.
constexpr std::array<std::string_view, kExtraNutrientCount> kHeads = {"FIBRE g",   "SUGARS g",   "SAT.FAT g",
                                                                      "SODIUM mg", "POTASS. mg", "CHOL. mg"};

constexpr std::string_view kKeys = "\x18\x19 MEAL  Enter FOODS  L LIST  S EXCHANGES  H HELP";
constexpr std::string_view kMoreKeys = "PgUp PgDn [ ] OTHER DAY  T TODAY  Tab GLUCOSE, NOTES  Esc END";
// The blank after each \x escape also ends it: a hex digit there would be read as part of the
// character.
constexpr std::string_view kLegend =
    "\xF2 at least: without the foods not known   \xFB met   ! not met   ? not known yet";

// Nutrient 0 starts at column 13, nutrient 2 at 13 + 11 x 2 = 35.
int column_of(std::size_t nutrient) { return kFirstColumn + kColumnWidth * static_cast<int>(nutrient); }

// The figure without its unit: "1,840", "12.5".
std::string figure(std::size_t nutrient, float amount) {
  // Cuts at the last blank, where the unit begins; a text without a blank comes back whole.
  std::string text = extra_amount_text(nutrient, amount);
  return text.substr(0, text.rfind(' '));
}

// A total's two rows: its known amount (marked "at least" where foods do not
// know it, "not known" where none does), then how many foods it lacks.
void draw_totals(Console& console, int row, const ExtraTotals& totals) {
  bool lacking = false;
  for (std::size_t i = 0; i < kExtraNutrientCount; ++i) {
    const ExtraTotal& total = totals.nutrients[i];
    std::string shown;
    // A meal without foods is not "not known": it goes on to show its figure.
    if (total.foods > 0 && !total.any_known()) {
      shown = "not known";
    } else {
      shown = (total.complete() ? "" : std::string(1, kAtLeast)) + figure(i, total.amount);
    }
    put_text(console, row, column_of(i), kExchangeColor, figure_column(shown, kColumnWidth));
    // Only a partly known total gets a count below it, such as "1 food" or "3 foods"; where no
    // food knows the amount, the row above says so already.
    if (!total.complete() && total.any_known()) {
      lacking = true;
      const std::string foods = std::to_string(total.not_known) + (total.not_known == 1 ? " food" : " foods");
      put_text(console, row + 1, column_of(i), kFrameColor, right_aligned(foods, kColumnWidth));
    }
  }
  // The label explains the counts, so it is drawn once, and only if a column has one.
  if (lacking) put_text(console, row + 1, kNameColumn, kFrameColor, "  not known");
}

// Each target the plan sets, with how the day stands against it: a sign as
// well as a colour.
void draw_targets(Console& console, const NutrientsView& view) {
  put_text(console, kTargetRow, kNameColumn, kFrameColor, "TARGET");
  for (std::size_t i = 0; i < kExtraNutrientCount; ++i) {
    const std::optional<NutrientTarget>& target = view.targets.targets[i];
    if (!target) continue;
    // The day's calories go into both the standing and the amount shown, so the two are worked out
    // from the same figure.
    const float calories = view.figures.day.nutrients.calories;
    const TargetStanding standing = target_standing(i, *target, view.nutrients.day.nutrients[i], calories);
    const char mark = standing == TargetStanding::kMet      ? kMet
                      : standing == TargetStanding::kNotMet ? '!'
                                                            : '?';
    const int color = standing == TargetStanding::kMet      ? kHighlightColor
                      : standing == TargetStanding::kNotMet ? kMessageColor
                                                            : kNoteColor;
    // A target to stay under shows "<", any other kind the "at least" sign; a met one may read "√
    // <" and its amount.
    const std::string sign = target->kind == TargetKind::kUnder ? "<" : std::string(1, kAtLeast);
    const std::string amount = figure(i, target_amount(i, *target, calories));
    put_text(console, kTargetRow, column_of(i), color,
             figure_column(std::string(1, mark) + " " + sign + amount, kColumnWidth));
  }
}

}  // namespace

// Takes the meals of the figures and of the nutrients to be in the same order, as one index reads
// both.
void draw_nutrients_day(Console& console, const NutrientsView& view) {
  draw_day_title(console, view.figures.date, view.today, "FURTHER NUTRIENTS");
  put_text(console, kDayHeaderRow, kNameColumn, kFrameColor, "MEAL");
  for (std::size_t i = 0; i < kExtraNutrientCount; ++i) {
    put_text(console, kDayHeaderRow, column_of(i), kFrameColor, right_aligned(kHeads[i], kColumnWidth));
  }
  const auto& meals = view.figures.meals;
  draw_meal_rows(console, static_cast<int>(meals.size()), view.selected_meal, [&](int row, int meal) {
    const bool selected = meal == view.selected_meal;
    // The pointer stands in column 1, just left of the names, so the selection shows without
    // colour too.
    if (selected) put_text(console, row, 1, kHighlightColor, "\x10");
    put_text(
        console, row, kNameColumn, selected ? kHighlightColor : kTextColor,
        std::string_view(meals[static_cast<std::size_t>(meal)].name).substr(0, MealPlan::kMaxNameLength));
    draw_totals(console, row, view.nutrients.meals[static_cast<std::size_t>(meal)]);
  });
  put_text(console, kDayRow, kNameColumn, kTextColor, "DAY");
  draw_totals(console, kDayRow, view.nutrients.day);
  draw_targets(console, view);
  draw_day_foot(console, view.message, view.message_is_note, kKeys, kMoreKeys);
  // The legend uses the message's row, so it is drawn after the foot and only when that row is
  // free.
  if (view.message.empty()) {
    put_text(console, kDayMessageRow, 1, kFrameColor, kLegend);
    console.color(kTextColor);
  }
}

}  // namespace forkwise
