// FORKPLAN with a history: a plan changes at a visit, and the days before
// the change stay measured against the plan that held on them. The file
// stays plain text: the plan of the first days, then a line "from" and a
// date before each later plan, which holds from that day on:
//
//   carbohydrate portion: 15
//   Breakfast: 2 bread, 1 fruit
//
//   from 2027-01-10
//   # after the visit: one more fruit at breakfast
//   Breakfast: 2 bread, 2 fruit
//
// Each plan names all its meals. Its settings (the carbohydrate portion and
// the other setting lines) hold on from the plan before unless written again.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diary/calendar_date.h"
#include "diary/food_diary.h"
#include "diary/meal_plan.h"

namespace forkwise {

struct DatedPlan {
  std::optional<Date> from;  // empty for the first plan, which holds from the beginning
  std::string note;          // the comment at the end of its "from" line
  MealPlan plan;
};

struct PlanHistory {
  // In the order of their days, the first one without a day: never empty.
  std::vector<DatedPlan> plans = {DatedPlan{}};
};

struct PlanHistoryRead {
  PlanHistory history;  // every plan that could be read
  std::vector<PlanLineError> errors;
};

PlanHistoryRead read_plan_history(std::string_view text);

// The history as read_plan_history reads it back.
std::string plan_history_text(const PlanHistory& history);

// The plan that held on `date`: the one every screen, report and export of
// that day is measured against.
const MealPlan& plan_on(const PlanHistory& history, Date date);

// The history with `plan` holding from `from` on (until a later plan of the
// history). It takes the place of the plan that held on `from` where that
// one starts on that day, or no day of the diary before `from` was kept
// against it (no food, reading or note); otherwise it is a new plan from
// that day, without the comments of the top and the end of the plan it
// was made from.
PlanHistory plan_changed_from(const PlanHistory& history, MealPlan plan, Date from, const DiaryRead& diary);

}  // namespace forkwise
