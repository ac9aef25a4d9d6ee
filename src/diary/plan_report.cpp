/*
 * Lays out a day's or a week's figures as printable lines of fixed columns, with an empty string
 * between blocks. Both reports take each day's sums from day_figures; the day sheet adds a row for
 * each food, and the week report adds up the days and averages them. exchange_text is the base
 * that eaten_of_planned, left_text and is_over share, so the numbers, the "+" marks and the bars
 * agree on what rounds to nothing. The widths in the heading lines and in the rows are separate
 * literals and have to be changed together.
 */
#include "diary/plan_report.h"

#include <algorithm>
#include <cmath>

#include "diary/day_figures.h"
#include "diary/day_nutrients.h"
#include "diary/exchange_lists.h"
#include "text/columns.h"
#include "text/number_format.h"

namespace forkwise {

namespace {

constexpr char kFullBlock = '\xDB';
// The left half of a cell in code page 437, so a bar can end in the middle of a column.
constexpr char kHalfBlock = '\xDD';
constexpr char kTrack = '\xB0';
// A chart row takes 7 columns of title, these 40, the over mark and a blank, 49 in all, before its
// figures.
constexpr int kChartWidth = 40;

// `width` must be the one the rows give figure_column: 6 on the day sheet, 9 in the week report.
std::string list_header(std::size_t width) {
  std::string line;
  for (const std::string_view title : kListTitles) line += right_aligned(title, width);
  return line;
}

// The day sheet's figure columns: calories, carbohydrate, six exchanges.
std::string figure_columns(const Nutrients& n, const Exchanges& x) {
  // These 5 and 7 columns are the 12 of kFigureGap, which rows without calories and carbohydrate
  // leave blank so that their exchanges stay under the same titles.
  std::string line =
      figure_column(whole_number_text(n.calories), 5) + figure_column(whole_number_text(n.carbohydrate), 7);
  for (int list = 0; list < kListCount; ++list) line += figure_column(exchange_text(list_amount(x, list)), 6);
  return line;
}

// `text` chooses the wording of a row: plan_amount for what is planned, left_text for what is
// left.
std::string exchange_columns(const Exchanges& x, std::string (*text)(float)) {
  std::string line;
  for (int list = 0; list < kListCount; ++list) line += figure_column(text(list_amount(x, list)), 6);
  return line;
}

std::string plan_amount(float value) { return amount_text(value); }

// A food's row spends 23 of these on its indent, quantity, blanks and a name cut to 15, which
// leaves 6 for the unit.
constexpr std::size_t kLabelWidth = 29;  // quantity, unit and name, or a row's label
constexpr std::size_t kFigureGap = 12;   // the calorie and carbohydrate columns
constexpr std::string_view kEatenLabel = "  eaten (sum, below 0 as 0)";

}  // namespace

// The mask pads with blanks, which are taken out here so that callers can join the figure to "/"
// or "+" and align it themselves.
std::string exchange_text(float value) { return without_blanks(format_using("###.#", value)); }

// With a room of 8, 112.3 eaten of 10.5 would be "112.3/10.5", 10 characters, and becomes
// "112/10.5". Without a room, only a '%' in the text, the sign of a figure too big for the mask,
// leads to the shorter form.
std::string eaten_of_planned(float eaten, float planned, std::size_t room) {
  const std::string of = "/" + amount_text(planned);
  std::string text = exchange_text(eaten) + of;
  if (text.size() <= room && text.find('%') == std::string::npos) return text;
  // Too wide for its column: the eaten figure loses its tenths rather than
  // the column losing digits.
  std::string shorter = figure_or_mark(whole_number_text(eaten)) + of;
  // The whole figure is taken only where it saves characters. Nothing is cut, so the result can
  // still be longer than `room`.
  return shorter.size() < text.size() ? shorter : text;
}

// Judged on the figure as printed: 0.04 past the plan reads "0.0" and does not count as over,
// while 0.06 reads "0.1" and does.
bool is_over(float left) { return left < 0 && exchange_text(-left) != "0.0"; }

std::string left_text(float left) {
  if (is_over(left)) return "+" + exchange_text(-left);
  // What is_over lets pass may still be slightly negative, such as -0.04; it is raised to 0 so
  // that no minus sign is printed.
  return exchange_text(std::max(left, 0.0f));
}

// Gives `width` cells and one more for the mark, a blank when not over, so the text after the bar
// lines up in every row.
std::string share_bar(float eaten, float planned, int width) {
  std::string bar;
  const bool over = is_over(planned - eaten);
  if (planned > 0) {
    // Counts in half cells: at width 40, 1 eaten of 3 is 26.7 of 80, rounded to 27, which makes 13
    // full blocks and a half one. The clamp holds the count between 0 and 80, so the resize below
    // only ever adds track.
    const int halves = static_cast<int>(
        std::lround(std::clamp(eaten / planned, 0.0f, 1.0f) * static_cast<float>(2 * width)));
    bar.assign(static_cast<std::size_t>(halves / 2), kFullBlock);
    if (halves % 2 != 0) bar += kHalfBlock;
    bar.resize(static_cast<std::size_t>(width), kTrack);
  } else {
    // With nothing planned there is no share to divide by: the bar is full if anything that shows
    // was eaten, and blank otherwise.
    bar.assign(static_cast<std::size_t>(width), over ? kFullBlock : ' ');
  }
  return bar + (over ? "+" : " ");
}

std::vector<std::string> day_sheet_lines(const MealPlan& plan, const std::vector<DiaryEntry>& diary,
                                         Date date) {
  const DayFigures figures = day_figures(plan, diary, date);
  std::vector<std::string> lines;
  lines.push_back("FORKPLAN DAY SHEET   " + long_date_text(date));
  lines.push_back("1 carb choice = " + amount_text(plan.carb_portion) +
                  " g carbohydrate; + is over the plan");
  lines.push_back("A food's row is its share of its meal, below 0 where it takes away.");
  // Ends the title's block. The column heads are a block of their own, which lets report_pages
  // repeat them on later pages when column_heads is 1.
  lines.emplace_back();
  lines.push_back(left_aligned("  QTY UNIT  FOOD", kLabelWidth) + " KCAL CARB g" + list_header(6));
  for (const MealFigures& meal : figures.meals) {
    lines.emplace_back();
    lines.push_back(meal.name.substr(0, MealPlan::kMaxNameLength) + "  (" + std::to_string(meal.food_count) +
                    (meal.food_count == 1 ? " food" : " foods") + ", " +
                    figure_or_mark(exchange_text(meal.carb_choices)) + " carb choices)");
    const std::vector<const DiaryEntry*> entries = meal_entries(diary, date, meal.name);
    std::vector<const WorkEntry*> foods;
    // Filled in the order of `entries`, because rows.rows[i] is matched to entries[i] by its index
    // below.
    for (const DiaryEntry* entry : entries) foods.push_back(&entry->food);
    // Each food's row is its share as the meal counts it, so the rows add up
    // to the meal's sum; only that sum is floored.
    const FoodRows rows = food_rows(foods, shown_whole, shown_tenths);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const WorkEntry& food = entries[i]->food;
      lines.push_back(left_aligned("  " + right_aligned(food.quantity_text, 4) + " " + food.unit + " " +
                                       food.name.substr(0, 15),
                                   kLabelWidth) +
                      figure_columns(rows.rows[i].nutrients, rows.rows[i].exchanges));
    }
    // Printed only where flooring changes a list. Foods of 1.0 and -1.5 add up to -0.5 while the
    // eaten row shows 0.0, and this row explains the difference.
    if (floored_at_zero(rows.sum.exchanges) != rows.sum.exchanges)
      lines.push_back(left_aligned("  the foods' sum", kLabelWidth) +
                      figure_columns(rows.sum.nutrients, rows.sum.exchanges));
    lines.push_back(left_aligned(kEatenLabel, kLabelWidth) + figure_columns(meal.nutrients, meal.eaten));
    lines.push_back(left_aligned("  plan", kLabelWidth + kFigureGap) +
                    exchange_columns(meal.planned, plan_amount));
    lines.push_back(left_aligned("  left", kLabelWidth + kFigureGap) +
                    exchange_columns(meal.left, left_text));
  }
  const MealFigures& day = figures.day;
  lines.emplace_back();
  lines.push_back("THE DAY  (" + std::to_string(day.food_count) + (day.food_count == 1 ? " food" : " foods") +
                  ", " + figure_or_mark(exchange_text(day.carb_choices)) + " carb choices)");
  lines.push_back(left_aligned("  eaten", kLabelWidth) + figure_columns(day.nutrients, day.eaten));
  lines.push_back(left_aligned("  plan", kLabelWidth + kFigureGap) +
                  exchange_columns(day.planned, plan_amount));
  lines.push_back(left_aligned("  left", kLabelWidth + kFigureGap) + exchange_columns(day.left, left_text));
  const ExtraTotals extras = day_nutrients(figures, diary).day;
  // No empty line goes before these, so they stay in the day's block when the sheet is parted into
  // pages.
  for (const std::size_t nutrient : {kFibre, kSodium})
    if (day.food_count > 0) lines.push_back("  " + extra_total_text(nutrient, extras.nutrients[nutrient]));
  return lines;
}

std::vector<std::string> week_report_lines(const PlanHistory& plans, const std::vector<DiaryEntry>& diary,
                                           Date last) {
  // Both ends count, so a report up to the 10th starts on the 4th.
  const Date first = add_days(last, 1 - kWeekReportDays);
  // Used only for the portion in the title; the loop looks up the plan of each day for itself.
  const MealPlan& plan = plan_on(plans, last);
  std::vector<std::string> lines;
  lines.push_back("FORKPLAN WEEK REPORT   " + long_date_text(first) + " to " + long_date_text(last));
  lines.push_back("Exchanges eaten/planned; + is over the plan; 1 carb choice = " +
                  amount_text(plan.carb_portion) + " g");
  lines.emplace_back();
  lines.push_back(left_aligned("DAY", 10) + list_header(9) + "  KCAL CARB g");
  // A day of no foods is no day of eating nothing: the averages are of the
  // days with foods, and a day without is said to be one.
  MealFigures eaten_days;
  int days_with_foods = 0;
  for (int day = 0; day < kWeekReportDays; ++day) {
    const Date date = add_days(first, day);
    const DayFigures figures = day_figures(plan_on(plans, date), diary, date);
    const MealFigures& d = figures.day;
    std::string line = left_aligned(short_date_text(figures.date), 10);
    if (d.food_count == 0) {
      lines.push_back(line + "    no foods entered");
      continue;
    }
    // A room of 8 in a column of 9 keeps a blank between neighbours.
    for (int list = 0; list < kListCount; ++list)
      line += figure_column(eaten_of_planned(list_amount(d.eaten, list), list_amount(d.planned, list), 8), 9);
    lines.push_back(line + figure_column(whole_number_text(d.nutrients.calories), 6) +
                    figure_column(whole_number_text(d.nutrients.carbohydrate), 7));
    ++days_with_foods;
    // The plan is added up for the same days as the foods, so a day without foods lowers neither
    // average. Where the plan changes within the week, the mean lies between the two.
    eaten_days.planned += d.planned;
    eaten_days.eaten += d.eaten;
    eaten_days.nutrients.calories += d.nutrients.calories;
    eaten_days.nutrients.carbohydrate += d.nutrients.carbohydrate;
  }
  const int without = kWeekReportDays - days_with_foods;
  // Leaving here also keeps the divisions below from dividing by zero.
  if (days_with_foods == 0) {
    lines.emplace_back();
    lines.push_back("No day of these " + std::to_string(kWeekReportDays) + " has foods entered.");
    return lines;
  }
  // A day's average of each list, as a day shows its figures.
  const auto average = [&](float sum) { return shown_tenths(sum / static_cast<float>(days_with_foods)); };
  MealFigures mean;
  for (int list = 0; list < kListCount; ++list) {
    list_amount(mean.eaten, list) = average(list_amount(eaten_days.eaten, list));
    list_amount(mean.planned, list) = average(list_amount(eaten_days.planned, list));
  }
  // Taken from the rounded means, so that it agrees with the AVERAGE row. Sums of 7 eaten and 8
  // planned over three days show as 2.3 and 2.7, which leaves 0.4; the unrounded means would give
  // 0.3.
  mean.left = mean.planned - mean.eaten;
  std::string total = left_aligned("AVERAGE", 10);
  for (int list = 0; list < kListCount; ++list)
    total +=
        figure_column(eaten_of_planned(list_amount(mean.eaten, list), list_amount(mean.planned, list), 8), 9);
  lines.push_back(
      total +
      figure_column(whole_number_text(eaten_days.nutrients.calories / static_cast<float>(days_with_foods)),
                    6) +
      figure_column(
          whole_number_text(eaten_days.nutrients.carbohydrate / static_cast<float>(days_with_foods)), 7));
  lines.push_back(left_aligned("LEFT", 10) + [&] {
    std::string line;
    for (int list = 0; list < kListCount; ++list)
      line += figure_column(left_text(list_amount(mean.left, list)), 9);
    return line;
  }());
  const std::string days =
      days_with_foods == 1 ? "the 1 day" : "the " + std::to_string(days_with_foods) + " days";
  lines.push_back("A day's average over " + days + " with foods entered; " +
                  (without == 0
                       ? std::string("every day has foods.")
                       : std::to_string(without) + (without == 1 ? " day has" : " days have") + " none."));
  lines.emplace_back();
  lines.push_back("THE EATEN SHARE OF THE PLAN ON THE DAYS WITH FOODS, LIST BY LIST");
  // Draws the same rounded means as the AVERAGE row. No room is passed, as these figures end the
  // line and need not fit a column.
  for (int list = 0; list < kListCount; ++list) {
    const float eaten = list_amount(mean.eaten, list);
    const float planned = list_amount(mean.planned, list);
    lines.push_back(left_aligned(kListTitles[list], 7) + share_bar(eaten, planned, kChartWidth) + " " +
                    eaten_of_planned(eaten, planned));
  }
  return lines;
}

}  // namespace forkwise
