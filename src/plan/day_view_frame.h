// What every view of the day screen shares: the title row, the meals' rows
// that follow the selection with a mark where more meals are, the rule
// over the day's rows, the message row and the two rows of keys.
#pragma once

#include <functional>
#include <string_view>

#include "diary/calendar_date.h"
#include "platform/console.h"
#include "ui/put_text.h"

namespace forkwise {

inline constexpr int kDayTitleRow = 1;
inline constexpr int kDayHeaderRow = 2;
inline constexpr int kDayRuleRow = 19;
inline constexpr int kDayMessageRow = 23;
inline constexpr int kDayRowWidth = 79;

// Clears the screen; "FORKPLAN" and the day, TODAY where it is today, and
// `right` at the end of the row.
void draw_day_title(Console& console, Date date, bool today, std::string_view right);

// Each meal shown, from the first meal row and two rows a meal, drawn by
// `draw_meal(row, meal)`; a plan without meals says so. A selection below
// the eighth meal takes the rows further down.
void draw_meal_rows(Console& console, int count, int selected,
                    const std::function<void(int row, int meal)>& draw_meal);

// The rule over the day's rows, the message (a note in yellow, else a
// refusal in red) and the key rows.
void draw_day_foot(Console& console, std::string_view message, bool message_is_note, std::string_view keys,
                   std::string_view more_keys);

}  // namespace forkwise
