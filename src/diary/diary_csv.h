// The diary as CSV, for a dietitian or a spreadsheet: `forkplan --csv`.
#pragma once

#include <optional>
#include <ostream>
#include <vector>

#include "diary/calendar_date.h"
#include "diary/food_diary.h"
#include "diary/plan_history.h"

namespace forkwise {

// A header line, then one entry a line in diary order, of the days from
// `from` to `to` (each end open when empty): date, meal, food, unit, the
// quantity as typed and its value, group number and name, the calories,
// protein, carbohydrate and fat of that quantity, and its six exchanges as
// a MEAL of that one food shows them. UTF-8, quoted by RFC 4180 where a field
// needs it, lines ended by CR LF, numbers with a decimal point whatever the
// locale. With `plans`, each meal's row of its total is followed by one of
// its allowance in the plan that held on its day.
void write_diary_csv(std::ostream& out, const std::vector<DiaryEntry>& entries, std::optional<Date> from,
                     std::optional<Date> to, const PlanHistory* plans = nullptr);

// A header line, then one glucose reading or note a line in diary order, of
// the days from `from` to `to`: date, time, meal, kind (before, after,
// fasting, bedtime, night, other, or note), the value as typed (or HI, LO)
// and its unit, or the note's text. A note of the whole day has no meal.
void write_glucose_csv(std::ostream& out, const DiaryRead& diary, std::optional<Date> from,
                       std::optional<Date> to);

}  // namespace forkwise
