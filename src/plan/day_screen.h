// The day screen: each meal's planned, eaten and left exchanges, its
// carbohydrate and its calories, the day's totals and a bar of each list.
#pragma once

#include <string>
#include <string_view>

#include "diary/day_figures.h"
#include "platform/console.h"

namespace forkwise {

struct DayView {
  const DayFigures& figures;
  float carb_portion;
  bool today;
  int selected_meal;         // of figures.meals
  std::string_view message;  // for the message line, when there is one
  bool message_is_note;      // a note (yellow) rather than a refusal (red)
};

void draw_day_screen(Console& console, const DayView& view);

// The rows of a meal and of the day.
inline constexpr int kFirstMealRow = 3;
inline constexpr int kMealRows = 2;

}  // namespace forkwise
