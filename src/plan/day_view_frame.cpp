/*
 * Draws the frame that the food view and the glucose view of a day both use. A view calls
 * draw_day_title first, since it clears the screen, then draw_meal_rows and draw_day_foot around
 * its own rows. Nothing is remembered between calls: the first visible meal is worked out anew
 * from the selection.
 */
#include "plan/day_view_frame.h"

#include <algorithm>
#include <string>

#include "diary/meal_plan.h"
#include "plan/day_screen.h"
#include "text/columns.h"
#include "ui/box_chars.h"
#include "ui/colors.h"

namespace forkwise {

namespace {

constexpr int kTodayColumn = 46;
constexpr int kNameColumn = 2;
constexpr int kKeysRow = 24;
constexpr int kMoreKeysRow = 25;
constexpr char kMoreAbove = '\x1E';  // ▲
constexpr char kMoreBelow = '\x1F';  // ▼
constexpr int kShownMeals = MealPlan::kMaxMeals;

}  // namespace

void draw_day_title(Console& console, Date date, bool today, std::string_view right) {
  console.color(kTextColor, kScreenBackground);
  console.cls();
  put_text(console, kDayTitleRow, 1, kNoteColor, "FORKPLAN  " + long_date_text(date));
  if (today) put_text(console, kDayTitleRow, kTodayColumn, kHighlightColor, "TODAY");
  // Places the text so that it ends on column 79: 25 characters start at column 55. Up to 29
  // characters stay clear of TODAY, which ends on column 50.
  put_text(console, kDayTitleRow, kDayRowWidth + 1 - static_cast<int>(right.size()), kFrameColor, right);
}

void draw_meal_rows(Console& console, int count, int selected,
                    const std::function<void(int row, int meal)>& draw_meal) {
  if (count == 0) {
    put_text(console, kFirstMealRow + 1, kNameColumn, kNoteColor, "The plan has no meals yet: E edits it.");
  }
  // Meals the diary names beside a full plan take the screen further down:
  // the rows follow the selection, and a mark says where more meals are.
  const int top = std::clamp(selected - (kShownMeals - 1), 0, std::max(0, count - kShownMeals));
  for (int meal = top; meal < std::min(count, top + kShownMeals); ++meal)
    draw_meal(kFirstMealRow + kMealRows * (meal - top), meal);
  // Both marks stand on the second row of a meal, because column 1 of its first row is where the
  // views put the selection mark.
  if (top > 0) put_text(console, kFirstMealRow + 1, 1, kFrameColor, std::string(1, kMoreAbove));
  if (top + kShownMeals < count)
    put_text(console, kFirstMealRow + kMealRows * kShownMeals - 1, 1, kFrameColor,
             std::string(1, kMoreBelow));
}

void draw_day_foot(Console& console, std::string_view message, bool message_is_note, std::string_view keys,
                   std::string_view more_keys) {
  put_text(console, kDayRuleRow, 1, kFrameColor, std::string(kDayRowWidth, kDoubleHorizontal));
  if (!message.empty()) {
    put_text(console, kDayMessageRow, 1, message_is_note ? kNoteColor : kMessageColor,
             whole_words(message, kDayRowWidth));
  }
  put_text(console, kKeysRow, 1, kFrameColor, keys);
  put_text(console, kMoreKeysRow, 1, kFrameColor, more_keys);
  console.color(kTextColor);
}

}  // namespace forkwise
