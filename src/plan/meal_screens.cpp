#include "plan/meal_screens.h"

#include <array>
#include <map>
#include <tuple>
#include <vector>

#include "diary/day_figures.h"
#include "diary/exchange_lists.h"
#include "diary/fitting_foods.h"
#include "diary/plan_report.h"
#include "plan/glucose_screens.h"
#include "screens/food_list.h"
#include "text/columns.h"
#include "text/number_format.h"
#include "ui/clear_rows.h"
#include "ui/colors.h"
#include "ui/pick_list.h"

namespace forkwise {

namespace {

constexpr int kAskRow = 23;
constexpr int kFittingCount = 36;
constexpr std::size_t kQuantityWidth = 4;
constexpr std::size_t kUnitWidth = 5;
constexpr std::size_t kNameWidth = 15;
constexpr std::size_t kCaloriesWidth = 6;
constexpr std::size_t kExchangeWidth = 6;

// The columns of a food's row, each header over its figures.
std::string food_columns(std::string_view quantity, std::string_view unit, std::string_view name,
                         std::string_view calories, const std::array<std::string, kListCount>& lists) {
  std::string row = "  " + right_aligned(quantity, kQuantityWidth) + " " + left_aligned(unit, kUnitWidth) +
                    " " + left_aligned(name, kNameWidth) + figure_column(calories, kCaloriesWidth);
  for (const std::string& list : lists) row += figure_column(list, kExchangeWidth);
  return row;
}

std::string food_header() {
  std::array<std::string, kListCount> titles;
  for (int list = 0; list < kListCount; ++list) titles[static_cast<std::size_t>(list)] = kListTitles[list];
  return food_columns("QTY", "UNIT", "FOOD", "KCAL", titles);
}

// One food as the lists show it: quantity, unit, name, calories, exchanges
// (those of the food alone, or its share of a meal).
std::string food_row(const WorkEntry& food, const Totals& totals) {
  std::array<std::string, kListCount> lists;
  for (int list = 0; list < kListCount; ++list)
    lists[static_cast<std::size_t>(list)] = exchange_text(list_amount(totals.exchanges, list));
  return food_columns(food.quantity_text, food.unit, food.name, whole_number_text(totals.nutrients.calories),
                      lists);
}

std::string food_row(const WorkEntry& food) { return food_row(food, evaluate_foods({&food})); }

std::string title(const PlanState& state, const std::string& meal, std::string_view what) {
  return std::string(what) + "  " + meal + "  " + long_date_text(state.viewed);
}

// The diary with one line changed or taken out, written the safe way.
std::string rewrite_diary_line(PlanState& state, PlanFiles& files, int line,
                               std::optional<std::string> replacement, std::string what) {
  const std::optional<std::string> before = loaded_diary(state);
  if (!before) return kDiaryNotRead;
  const std::string text = diary_with_line_replaced(*before, line, std::move(replacement));
  const TextWrite written = files.diary.replace(*before, text);
  reread_diary(state, files.diary);
  if (!written.ok) return written.message;
  note_change(state, *before, text, std::move(what));
  note_written(state, written);
  return {};
}

bool same_food(const WorkEntry& a, const WorkEntry& b) {
  return a.name == b.name && a.unit == b.unit && a.quantity_text == b.quantity_text;
}

// Whether every food of `source` is in the meal already, as many times.
bool holds_already(const std::vector<const DiaryEntry*>& meal, const std::vector<const DiaryEntry*>& source) {
  std::vector<bool> matched(meal.size(), false);
  for (const DiaryEntry* food : source) {
    std::size_t i = 0;
    while (i < meal.size() && (matched[i] || !same_food(meal[i]->food, food->food))) ++i;
    if (i == meal.size()) return false;
    matched[i] = true;
  }
  return true;
}

// The foods of a meal of another day copied into the meal on the screen;
// into a meal that holds them already only after a yes.
std::string copy_foods(Console& console, PlanState& state, PlanFiles& files, const std::string& meal,
                       const std::vector<const DiaryEntry*>& source) {
  if (source.empty()) return {};
  const std::vector<const DiaryEntry*> target = meal_entries(state.diary.entries, state.viewed, meal);
  if (!target.empty() && holds_already(target, source) &&
      !ask_yes_no(console, meal + " holds these foods already. Copy them again?"))
    return {};
  std::string lines;
  for (const DiaryEntry* entry : source) {
    DiaryEntry copy = *entry;
    copy.date = state.viewed;
    copy.meal = meal;
    lines += diary_line(copy);
  }
  return append_diary_lines(
      state, files, lines,
      "the copy of " + source.front()->meal + " of " + long_date_text(source.front()->date),
      foods_added_text(source.size()));
}

// Asks a new quantity on the message row, under the food list's rules;
// empty when left with nothing typed.
std::optional<std::string> ask_quantity(Console& console, const WorkEntry& food) {
  for (;;) {
    clear_row(console, kAskRow);
    console.locate(kAskRow, 1);
    console.color(kTextColor);
    const std::string text =
        console.input_text("How many- " + food.unit + " (Enter alone keeps " + food.quantity_text + ")",
                           Ask::kQuestion, AfterEnter::kStay);
    // As at the food list's quantity, done leaves: nothing is changed.
    if (text.empty() || text == "done" || text == "DONE") return std::nullopt;
    WorkEntry changed = food;
    changed.quantity_text = text;
    std::string_view why = quantity_refusal(text);
    // A food of no quantity adds nothing to the diary, and is not kept in it.
    if (why.empty() && quantity_value(changed) == 0) why = "Use D to delete";
    if (!why.empty()) {
      console.locate(kAskRow, 64);
      console.color(kNoteColor);
      console.print_text(why);
      console.pause(2);
      continue;
    }
    return text;
  }
}

// A reading's row in the meal's list: its kind, time and figure, and the
// value as typed where it was typed in another unit.
std::string reading_row(const GlucoseReading& reading, const GlucoseSettings& settings) {
  std::string row = "  GLUCOSE " + left_aligned(reading_kind_word(reading.kind), 8) + reading.time + "  " +
                    reading_figure(reading.value, reading.kind, settings) + " " +
                    std::string(glucose_unit_text(settings.unit));
  if (reading.value.unit != settings.unit && reading.value.meter == GlucoseValue::Meter::kValue)
    row += "  (typed " + reading.value.text + " " + std::string(glucose_unit_text(reading.value.unit)) + ")";
  return row;
}

std::string note_row(const MealNote& note) { return "  NOTE    " + left_aligned(note.time, 6) + note.text; }

// Enter changes the reading's value or the note's text, D deletes it, each
// written the safe way as a food's change is.
std::string change_reading_or_note(Console& console, PlanState& state, PlanFiles& files, char key,
                                   const GlucoseReading* reading, const MealNote* note) {
  const int line = reading ? reading->line : note->line;
  if (key != kEnter) {
    const std::string what = reading ? "this reading" : "this note";
    if (!ask_yes_no(console, "Delete " + what + " from this meal?")) return {};
    return rewrite_diary_line(state, files, line, std::nullopt, "the delete of " + what);
  }
  if (reading) {
    const std::optional<GlucoseValue> value =
        ask_glucose_value(console, plan_on(state.plans, state.viewed).glucose.unit,
                          shown_value_text(reading->value, plan_on(state.plans, state.viewed).glucose.unit));
    if (!value) return {};
    GlucoseReading changed = *reading;
    changed.value = *value;
    return rewrite_diary_line(state, files, line, diary_line(changed), "the change of a reading");
  }
  const std::optional<std::string> text = ask_note_text(console, note->text);
  if (!text) return {};
  MealNote changed = *note;
  changed.text = *text;
  return rewrite_diary_line(state, files, line, diary_line(changed), "the change of a note");
}

}  // namespace

std::string list_meal_foods(Console& console, PlanState& state, PlanFiles& files, const std::string& meal) {
  std::string message;
  int start = 0;
  for (;;) {
    const std::vector<const DiaryEntry*> entries = meal_entries(state.diary.entries, state.viewed, meal);
    const std::vector<const GlucoseReading*> readings =
        meal_readings(state.diary.readings, state.viewed, meal);
    const std::vector<const MealNote*> notes = meal_notes(state.diary.notes, state.viewed, meal);
    PickScreen screen;
    screen.title = title(state, meal, "FOODS OF");
    screen.header = food_header();
    // Each food's share of the meal, so the rows add up to the meal's figures.
    std::vector<const WorkEntry*> foods;
    for (const DiaryEntry* entry : entries) foods.push_back(&entry->food);
    const FoodRows shares = food_rows(foods, shown_whole, shown_tenths);
    for (std::size_t i = 0; i < entries.size(); ++i)
      screen.rows.push_back(food_row(entries[i]->food, shares.rows[i]));
    if (!entries.empty())
      screen.subtitle = "A food's row is its share of the meal, below 0 where it takes away.";
    // The readings and notes follow the foods, each as a row of its own.
    for (const GlucoseReading* reading : readings)
      screen.rows.push_back(reading_row(*reading, plan_on(state.plans, state.viewed).glucose));
    for (const MealNote* note : notes) screen.rows.push_back(note_row(*note));
    if (screen.rows.empty())
      screen.note = "No food is entered at this meal: Enter on the day screen enters some.";
    screen.keys = "\x18\x19 CHOOSE   Enter CHANGE THE QUANTITY, VALUE OR NOTE   D DELETE   Esc BACK";
    screen.message = message;
    const auto picked = pick_from_list(console, screen, start, "\rD");
    if (!picked) return {};
    start = picked->row;
    const auto row = static_cast<std::size_t>(picked->row);
    if (row >= entries.size()) {
      message = change_reading_or_note(
          console, state, files, picked->key,
          row < entries.size() + readings.size() ? readings[row - entries.size()] : nullptr,
          row < entries.size() + readings.size() ? nullptr : notes[row - entries.size() - readings.size()]);
      continue;
    }
    const DiaryEntry& entry = *entries[row];
    if (picked->key == kEnter) {
      const auto quantity = ask_quantity(console, entry.food);
      if (!quantity) continue;
      DiaryEntry changed = entry;
      changed.food.quantity_text = *quantity;
      message = rewrite_diary_line(state, files, entry.line, diary_line(changed),
                                   "the new quantity of " + without_blanks(entry.food.name));
    } else if (ask_yes_no(console, "Delete " + without_blanks(entry.food.name) + " from this meal?")) {
      message = rewrite_diary_line(state, files, entry.line, std::nullopt,
                                   "the delete of " + without_blanks(entry.food.name));
    }
  }
}

std::string copy_meal(Console& console, PlanState& state, PlanFiles& files, const std::string& meal) {
  // Each meal of each other day, the latest day first, a day's meals in the
  // order of the plan and the others after them.
  std::map<std::tuple<int, std::size_t, std::string>, std::vector<const DiaryEntry*>> groups;
  const DiaryRead diary = whole_diary(state);
  for (const DiaryEntry& entry : diary.entries) {
    if (entry.date == state.viewed) continue;
    // The plan that held on the day the meal was eaten gives its meals' order.
    const std::vector<PlannedMeal>& planned = plan_on(state.plans, entry.date).meals;
    std::size_t place = 0;
    while (place < planned.size() && !same_meal_name(planned[place].name, entry.meal)) ++place;
    groups[{-std::chrono::sys_days(entry.date).time_since_epoch().count(), place, meal_name_key(entry.meal)}]
        .push_back(&entry);
  }
  PickScreen screen;
  screen.title = title(state, meal, "COPY INTO");
  screen.header = "DAY                         MEAL         FOODS   KCAL";
  std::vector<const std::vector<const DiaryEntry*>*> sources;
  int start = -1;
  for (const auto& [key, entries] : groups) {
    const DiaryEntry& first = *entries.front();
    std::vector<const WorkEntry*> foods;
    for (const DiaryEntry* entry : entries) foods.push_back(&entry->food);
    const Totals totals = evaluate_foods(foods);
    std::string day = long_date_text(first.date);
    day.resize(28, ' ');  // the longest date, "Wednesday 30 September 2026", and a blank
    std::string name = first.meal;
    name.resize(12, ' ');
    screen.rows.push_back(day + name + figure_column(std::to_string(entries.size()), 6) +
                          figure_column(whole_number_text(totals.nutrients.calories), 7));
    if (start < 0 && same_meal_name(first.meal, meal)) start = static_cast<int>(sources.size());
    sources.push_back(&entries);
  }
  if (sources.empty()) screen.note = "No other day has foods in the diary yet.";
  screen.keys = "\x18\x19 MEAL   Enter COPY ITS FOODS INTO THIS MEAL   Esc BACK";
  screen.fresh_keys = true;
  const auto picked = pick_from_list(console, screen, std::max(start, 0), "\r");
  if (!picked) return {};
  return copy_foods(console, state, files, meal, *sources[static_cast<std::size_t>(picked->row)]);
}

std::string repeat_meal(Console& console, PlanState& state, PlanFiles& files, const std::string& meal) {
  // The last day before the one on the screen that has foods at this meal,
  // looked for back from it a day at a time.
  for (const Date day : state.diary_file.index.days_latest_first()) {
    if (day >= state.viewed) continue;
    const DiaryRead read = diary_days(state, day, day);
    const std::vector<const DiaryEntry*> foods = meal_entries(read.entries, day, meal);
    if (!foods.empty()) return copy_foods(console, state, files, meal, foods);
  }
  return "No day before this one has foods at " + meal + ".";
}

std::string offer_fitting_foods(Console& console, PlanState& state, PlanFiles& files, const std::string& meal,
                                const Exchanges& left) {
  std::string wanted;
  for (int list = 0; list < kListCount; ++list) {
    if (list_amount(left, list) >= 0.05f)
      wanted += (wanted.empty() ? "" : ", ") + exchange_text(list_amount(left, list)) + " " +
                std::string(kListTitles[list]);
  }
  if (wanted.empty()) {
    state.notes.insert(state.notes.begin(), "Nothing is left of this meal's plan.");
    return {};
  }
  const std::vector<FittingOffer> offers =
      fitting_offers(state.food_table, left, times_eaten(whole_diary(state).entries), kFittingCount);
  PickScreen screen;
  screen.title = title(state, meal, "FOODS THAT FIT");
  screen.subtitle = "LEFT OF THE MEAL: " + wanted;
  screen.header = food_header();
  // A pair takes two rows, the second marked +; either row adds both.
  std::vector<std::size_t> offer_of_row;
  bool pairs = false;
  for (std::size_t i = 0; i < offers.size(); ++i) {
    for (std::size_t food = 0; food < offers[i].foods.size(); ++food) {
      std::string row = food_row(offers[i].foods[food].entry);
      if (food > 0) row[0] = '+';
      pairs = pairs || food > 0;
      screen.rows.push_back(std::move(row));
      offer_of_row.push_back(i);
    }
  }
  if (offers.empty()) screen.note = "FORKBASE has no food with exchanges.";
  if (pairs) screen.note = "Two rows joined by + are a pair that fills two lists: Enter adds both.";
  screen.keys = "\x18\x19 FOOD   Enter ADD IT TO THIS MEAL   Esc BACK";
  screen.fresh_keys = true;
  const auto picked = pick_from_list(console, screen, 0, "\r");
  if (!picked) return {};
  const FittingOffer& offer = offers[offer_of_row[static_cast<std::size_t>(picked->row)]];
  std::string lines;
  std::string names;
  for (const FittingFood& food : offer.foods) {
    const ExtraNutrients extras = entry_nutrients(files).of(food.entry.name, food.entry.unit);
    const DiaryEntry entry{state.viewed, meal, food.entry, 0, extras};
    if (const std::string why = diary_line_refusal(entry); !why.empty())
      return without_blanks(food.entry.name) + " is not written: " + why + ".";
    lines += diary_line(entry);
    names += (names.empty() ? "" : " and ") + without_blanks(food.entry.name);
  }
  return append_diary_lines(state, files, lines, names + " added to " + meal,
                            foods_added_text(offer.foods.size()));
}

}  // namespace forkwise
