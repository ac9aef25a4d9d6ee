#include "plan/day_screen.h"

#include <algorithm>

#include "diary/exchange_lists.h"
#include "diary/meal_plan.h"
#include "diary/plan_report.h"
#include "text/columns.h"
#include "text/number_format.h"
#include "ui/box_chars.h"
#include "ui/clear_rows.h"
#include "ui/colors.h"

namespace forkwise {

namespace {

constexpr int kTitleRow = 1;
constexpr int kHeaderRow = 2;
constexpr int kRuleRow = 19;
constexpr int kDayRow = 20;
constexpr int kBarRow = 22;
constexpr int kMessageRow = 23;
constexpr int kKeysRow = 24;
constexpr int kMoreKeysRow = 25;

constexpr int kNameColumn = 2;
constexpr int kFirstListColumn = 13;
constexpr int kListWidth = 8;
constexpr int kCarbColumn = 62;
constexpr int kChoiceColumn = 69;
constexpr int kCaloriesColumn = 75;
constexpr int kRowWidth = 79;

constexpr char kSelected = '\x10';   // ►
constexpr char kMoreAbove = '\x1E';  // ▲
constexpr char kMoreBelow = '\x1F';  // ▼
constexpr int kShownMeals = MealPlan::kMaxMeals;

constexpr std::string_view kKeys =
    "\x18\x19 MEAL  Enter FOODS  L LIST  C COPY  F FIT  E PLAN  P DAY  W WEEK  H HELP";
constexpr std::string_view kMoreKeys =
    "PgUp PgDn [ ] DAY  T TODAY  Tab GLUCOSE  S NUTRIENTS  A AGAIN  U UNDO  Esc END";

void put(Console& console, int row, int column, int color, std::string_view text) {
  console.locate(row, column);
  console.color(color);
  console.print_text(text);
}

int list_column(int list) { return kFirstListColumn + kListWidth * list; }

// A meal's (or the day's) two rows: eaten of planned with the nutrients, then what is left.
void draw_figures(Console& console, int row, const MealFigures& meal, bool selected) {
  if (selected) put(console, row, 1, kHighlightColor, std::string(1, kSelected));
  put(console, row, kNameColumn, selected ? kHighlightColor : kTextColor,
      std::string_view(meal.name).substr(0, MealPlan::kMaxNameLength));
  for (int list = 0; list < kListCount; ++list) {
    put(console, row, list_column(list), kExchangeColor,
        figure_column(
            eaten_of_planned(list_amount(meal.eaten, list), list_amount(meal.planned, list), kListWidth - 1),
            kListWidth));
    const float left = list_amount(meal.left, list);
    put(console, row + 1, list_column(list), is_over(left) ? kMessageColor : kExchangeColor,
        figure_column(left_text(left), kListWidth));
  }
  put(console, row, kCarbColumn, kTextColor,
      figure_column(whole_number_text(meal.nutrients.carbohydrate), kChoiceColumn - kCarbColumn - 1));
  put(console, row, kChoiceColumn, kTextColor,
      figure_column(exchange_text(meal.carb_choices), kCaloriesColumn - kChoiceColumn));
  put(console, row, kCaloriesColumn, kTextColor,
      figure_column(whole_number_text(meal.nutrients.calories), kRowWidth + 1 - kCaloriesColumn));
  put(console, row + 1, kNameColumn, kFrameColor, "  left");
}

}  // namespace

void draw_day_screen(Console& console, const DayView& view) {
  console.color(kTextColor, kScreenBackground);
  console.cls();
  put(console, kTitleRow, 1, kNoteColor, "FORKPLAN  " + long_date_text(view.figures.date));
  if (view.today) put(console, kTitleRow, 46, kHighlightColor, "TODAY");
  const std::string portion = "1 CARB CHOICE = " + amount_text(view.carb_portion) + " g";
  put(console, kTitleRow, kRowWidth + 1 - static_cast<int>(portion.size()), kFrameColor, portion);

  put(console, kHeaderRow, kNameColumn, kFrameColor, "MEAL");
  for (int list = 0; list < kListCount; ++list) {
    put(console, kHeaderRow, list_column(list), kFrameColor, right_aligned(kListTitles[list], kListWidth));
  }
  put(console, kHeaderRow, kCarbColumn, kFrameColor, "CARB g CHOICE  KCAL");

  const auto& meals = view.figures.meals;
  if (meals.empty()) {
    put(console, kFirstMealRow + 1, kNameColumn, kNoteColor, "The plan has no meals yet: E edits it.");
  }
  // Meals the diary names beside a full plan take the screen further down:
  // the rows follow the selection, and a mark says where more meals are.
  const int count = static_cast<int>(meals.size());
  const int top = std::clamp(view.selected_meal - (kShownMeals - 1), 0, std::max(0, count - kShownMeals));
  for (int meal = top; meal < std::min(count, top + kShownMeals); ++meal) {
    draw_figures(console, kFirstMealRow + kMealRows * (meal - top), meals[static_cast<std::size_t>(meal)],
                 meal == view.selected_meal);
  }
  if (top > 0) put(console, kFirstMealRow + 1, 1, kFrameColor, std::string(1, kMoreAbove));
  if (top + kShownMeals < count)
    put(console, kFirstMealRow + kMealRows * kShownMeals - 1, 1, kFrameColor, std::string(1, kMoreBelow));

  put(console, kRuleRow, 1, kFrameColor, std::string(kRowWidth, kDoubleHorizontal));
  draw_figures(console, kDayRow, view.figures.day, false);
  put(console, kBarRow, kNameColumn, kFrameColor, "  eaten");
  for (int list = 0; list < kListCount; ++list) {
    const float eaten = list_amount(view.figures.day.eaten, list);
    const float planned = list_amount(view.figures.day.planned, list);
    // A blank before each bar keeps a "+" off the next one.
    const std::string bar = share_bar(eaten, planned, kListWidth - 2);
    put(console, kBarRow, list_column(list) + 1, kExchangeColor, bar.substr(0, bar.size() - 1));
    put(console, kBarRow, list_column(list) + kListWidth - 1, kMessageColor, bar.substr(bar.size() - 1));
  }
  if (!view.message.empty()) {
    put(console, kMessageRow, 1, view.message_is_note ? kNoteColor : kMessageColor,
        whole_words(view.message, kRowWidth));
  }
  put(console, kKeysRow, 1, kFrameColor, kKeys);
  put(console, kMoreKeysRow, 1, kFrameColor, kMoreKeys);
  console.color(kTextColor);
}

}  // namespace forkwise
