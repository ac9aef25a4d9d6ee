// forkplan's glucose: the day's readings and notes, a view of the day
// screen one key away, and the entry of a reading or a note at a meal.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "diary/day_figures.h"
#include "plan/plan_state.h"
#include "platform/console.h"

namespace forkwise {

struct GlucoseDayView {
  const DayFigures& figures;
  const PlanState& state;
  bool today;
  int selected_meal;  // of figures.meals
  std::string_view message;
  bool message_is_note;
};

// Each meal's readings before and after with their times, its other
// readings and its notes; the day's notes and the plan's targets.
void draw_glucose_day(Console& console, const GlucoseDayView& view);

// A reading at `meal` of the day viewed: its kind, its time (`now` unless
// another is typed; typed where `now` is empty, for another day) and its
// value in the plan's unit. Empty when kept or left; else why not.
std::string enter_reading(Console& console, PlanState& state, PlanFiles& files, const std::string& meal,
                          std::string_view now);

// A note of `meal` or of the whole day, with the time `now` (none for
// another day).
std::string enter_note(Console& console, PlanState& state, PlanFiles& files, const std::string& meal,
                       std::string_view now);

// Asks on the message row for a value in `unit` (Enter alone keeps `kept`
// where there is one); empty when left.
std::optional<GlucoseValue> ask_glucose_value(Console& console, GlucoseUnit unit, std::string_view kept = {});

// Asks on the message row for a note's text; empty when left.
std::optional<std::string> ask_note_text(Console& console, std::string_view kept = {});

// The meal and glucose review of the days up to the one viewed: a key
// changes the span (7, 14, 30, 90 days), P prints the page through `print`
// (which says a fault itself), Esc goes back.
void show_glucose_review(Console& console, const PlanState& state,
                         const std::function<bool(const std::vector<std::string>&)>& print);

// The review's page as printed: its title, what its figures are, the rows.
std::vector<std::string> glucose_review_page(const PlanState& state, int days);

// Asks how many days up to the day viewed the record holds (Enter alone:
// the default, at most a month); empty when left.
std::optional<int> ask_record_days(Console& console, Date last);

}  // namespace forkwise
