/*
 * Paints the whole food view of a day from figures already worked out; it reads no keys and keeps
 * nothing between calls. draw_day_screen starts with the title, which clears the screen, so
 * everything else has to follow it. The meals' rows and the day's totals go through the same
 * draw_figures, which keeps their columns aligned under one header. Which meals are visible is
 * decided in draw_meal_rows, which calls back with a row and a meal for each one shown.
 */
#include "plan/day_screen.h"

#include "diary/exchange_lists.h"
#include "diary/meal_plan.h"
#include "diary/plan_report.h"
#include "plan/day_view_frame.h"
#include "text/columns.h"
#include "text/number_format.h"
#include "ui/clear_rows.h"
#include "ui/colors.h"

namespace forkwise {

namespace {

constexpr int kHeaderRow = kDayHeaderRow;
constexpr int kDayRow = 20;
constexpr int kBarRow = 22;

constexpr int kNameColumn = 2;
constexpr int kFirstListColumn = 13;
constexpr int kListWidth = 8;
constexpr int kCarbColumn = 62;
constexpr int kChoiceColumn = 69;
constexpr int kCaloriesColumn = 75;
constexpr int kRowWidth = 79;

constexpr char kSelected = '\x10';  // ►

constexpr std::string_view kKeys =
    "\x18\x19 MEAL  Enter FOODS  L LIST  C COPY  F FIT  E PLAN  P DAY  W WEEK  H HELP";
constexpr std::string_view kMoreKeys =
    "PgUp PgDn [ ] DAY  T TODAY  Tab GLUCOSE  S NUTRIENTS  A AGAIN  U UNDO  Esc END";

// Lists count from 0, so list 2 starts at column 13 + 8 * 2 = 29.
int list_column(int list) { return kFirstListColumn + kListWidth * list; }

// A meal's (or the day's) two rows: eaten of planned with the nutrients, then what is left.
void draw_figures(Console& console, int row, const MealFigures& meal, bool selected) {
  if (selected) put_text(console, row, 1, kHighlightColor, std::string(1, kSelected));
  put_text(console, row, kNameColumn, selected ? kHighlightColor : kTextColor,
           std::string_view(meal.name).substr(0, MealPlan::kMaxNameLength));
  // The eaten and planned text is asked to fit 7 of the list's 8 columns, which leaves room for a
  // blank between neighbours. What is left stands in the same column one row down.
  for (int list = 0; list < kListCount; ++list) {
    put_text(console, row, list_column(list), kExchangeColor,
             figure_column(eaten_of_planned(list_amount(meal.eaten, list), list_amount(meal.planned, list),
                                            kListWidth - 1),
                           kListWidth));
    const float left = list_amount(meal.left, list);
    put_text(console, row + 1, list_column(list), is_over(left) ? kMessageColor : kExchangeColor,
             figure_column(left_text(left), kListWidth));
  }
  // Each width is taken from where the next column starts: carbohydrate gets 69 - 62 - 1 = 6
  // columns and leaves column 68 blank, calories get 79 + 1 - 75 = 5 and end on column 79.
  put_text(console, row, kCarbColumn, kTextColor,
           figure_column(whole_number_text(meal.nutrients.carbohydrate), kChoiceColumn - kCarbColumn - 1));
  put_text(console, row, kChoiceColumn, kTextColor,
           figure_column(exchange_text(meal.carb_choices), kCaloriesColumn - kChoiceColumn));
  put_text(console, row, kCaloriesColumn, kTextColor,
           figure_column(whole_number_text(meal.nutrients.calories), kRowWidth + 1 - kCaloriesColumn));
  put_text(console, row + 1, kNameColumn, kFrameColor, "  left");
}

}  // namespace

void draw_day_screen(Console& console, const DayView& view) {
  draw_day_title(console, view.figures.date, view.today,
                 "1 CARB CHOICE = " + amount_text(view.carb_portion) + " g");
  put_text(console, kHeaderRow, kNameColumn, kFrameColor, "MEAL");
  for (int list = 0; list < kListCount; ++list) {
    put_text(console, kHeaderRow, list_column(list), kFrameColor,
             right_aligned(kListTitles[list], kListWidth));
  }
  put_text(console, kHeaderRow, kCarbColumn, kFrameColor, "CARB g CHOICE  KCAL");

  const auto& meals = view.figures.meals;
  // The callback's meal is an index into all the meals, not a place on the screen, so the test for
  // the selected one still holds when the rows have moved down.
  draw_meal_rows(console, static_cast<int>(meals.size()), view.selected_meal, [&](int row, int meal) {
    draw_figures(console, row, meals[static_cast<std::size_t>(meal)], meal == view.selected_meal);
  });

  draw_day_foot(console, view.message, view.message_is_note, kKeys, kMoreKeys);
  // The day's figures fill rows 20 and 21, between the rule and the bars; the selection is an
  // index of meals, so this block is drawn unselected.
  draw_figures(console, kDayRow, view.figures.day, false);
  put_text(console, kBarRow, kNameColumn, kFrameColor, "  eaten");
  for (int list = 0; list < kListCount; ++list) {
    const float eaten = list_amount(view.figures.day.eaten, list);
    const float planned = list_amount(view.figures.day.planned, list);
    // A blank before each bar keeps a "+" off the next one.
    const std::string bar = share_bar(eaten, planned, kListWidth - 2);
    // The bar is drawn in two pieces so that its last character can have the message colour: for
    // list 0 the first piece starts at column 14 and the last character stands in column 20.
    put_text(console, kBarRow, list_column(list) + 1, kExchangeColor, bar.substr(0, bar.size() - 1));
    put_text(console, kBarRow, list_column(list) + kListWidth - 1, kMessageColor, bar.substr(bar.size() - 1));
  }
  console.color(kTextColor);
}

}  // namespace forkwise
