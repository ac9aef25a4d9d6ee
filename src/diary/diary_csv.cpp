#include "diary/diary_csv.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "diary/day_figures.h"
#include "diary/exchange_lists.h"
#include "diary/meal_plan.h"
#include "nutrition/extra_totals.h"
#include "text/cp437.h"
#include "text/csv.h"
#include "text/decimal.h"

namespace forkwise {

namespace {

constexpr std::string_view kHeader =
    "Date,Meal,Food,Unit,Quantity,Units,Group,Group name,Calories,Protein (g),Carbohydrate (g),Fat (g),"
    "Bread exchanges,Meat exchanges,Fat exchanges,Milk exchanges,Vegetable exchanges,Fruit exchanges,"
    "Fibre (g),Sugars (g),Saturated fat (g),Sodium (mg),Potassium (mg),Cholesterol (mg)";
constexpr std::string_view kGlucoseHeader = "Date,Time,Meal,Kind,Value,Unit,Note";
constexpr std::array<std::string_view, 8> kGroupNames = {"",     "BREAD", "MEAT",  "FAT",
                                                         "MILK", "VEG.",  "FRUIT", "FREE"};
// The row after a meal's foods: what the meal counts, said where it is read.
constexpr std::string_view kMealTotal = "MEAL TOTAL: the sum of the rows above; a list below 0 counts 0";
// And the meal's allowance, by the plan of its own day.
constexpr std::string_view kMealPlan = "MEAL PLAN: the exchanges the plan of that day allows";
constexpr std::string_view kNotPlanned = "MEAL PLAN: not a meal of the plan of that day";

// A text of the diary as a field: UTF-8, its trailing blanks cut.
std::string field(std::string_view cp437) {
  std::string text = cp437_to_utf8(cp437);
  // For "EGG  " the last letter is at 2, so three characters stay. A text of blanks alone finds
  // none and becomes empty.
  const std::size_t end = text.find_last_not_of(' ');
  text.resize(end == std::string::npos ? 0 : end + 1);
  return csv_field(text);
}

// The value as the CSV writes it, to two places, so that the rows written
// add up exactly.
float hundredths(float value) {
  const std::string text = csv_two_places(value);
  const std::optional<Decimal> read = whole_decimal(text, DecimalRule{Minus::kAllowed});
  return read ? read->as_float() : value;
}

std::string figures(const Totals& totals) {
  std::string line;
  const Nutrients& n = totals.nutrients;
  for (const float value : {n.calories, n.protein, n.carbohydrate, n.fat})
    line += "," + csv_worked_out(value);
  for (int list = 0; list < kListCount; ++list)
    line += "," + csv_two_places(list_amount(totals.exchanges, list));
  return line;
}

// The further nutrients of a food's row, or of a meal's: empty where a food
// does not know one, never 0.
std::string extras(const ExtraTotals& totals) {
  std::string line;
  for (const ExtraTotal& total : totals.nutrients) {
    line += ",";
    if (total.complete()) line += csv_worked_out(total.amount);
  }
  return line;
}

std::string food_line(const DiaryEntry& entry, const Totals& row) {
  const WorkEntry& food = entry.food;
  const int group = group_number(food);
  const std::string_view group_name =
      group >= 1 && group <= 7 ? kGroupNames[static_cast<std::size_t>(group)] : std::string_view();
  return date_text(entry.date) + "," + field(entry.meal) + "," + field(food.name) + "," + field(food.unit) +
         "," + field(food.quantity_text) + "," + csv_number(quantity_value(food)) + "," +
         std::to_string(group) + "," + std::string(group_name) + figures(row);
}

ExtraTotals extra_totals(const std::vector<const DiaryEntry*>& entries) {
  ExtraTotals totals;
  for (const DiaryEntry* entry : entries) totals.add(entry->extras, quantity_value(entry->food));
  return totals;
}

// The meal's allowance in the plan of its day, in the exchange columns.
void write_meal_plan(std::ostream& out, const DiaryEntry& first, const PlanHistory& plans) {
  const MealPlan& plan = plan_on(plans, first.date);
  const auto meal = std::find_if(plan.meals.begin(), plan.meals.end(), [&](const PlannedMeal& planned) {
    return same_meal_name(planned.name, first.meal);
  });
  out << date_text(first.date) << "," << field(first.meal) << ","
      << csv_field(meal == plan.meals.end() ? kNotPlanned : kMealPlan) << ",,,,,,,,,";
  for (int list = 0; list < kListCount; ++list) {
    out << ",";
    if (meal != plan.meals.end()) out << csv_two_places(list_amount(meal->allowance, list));
  }
  out << ",,,,,," << kCsvLineEnd;
}

// The foods of one meal of one day, in diary order, then the meal's row
// (and its plan's, with `plans`).
void write_meal(std::ostream& out, const std::vector<const DiaryEntry*>& entries, const PlanHistory* plans) {
  std::vector<const WorkEntry*> foods;
  for (const DiaryEntry* entry : entries) foods.push_back(&entry->food);
  const FoodRows rows = food_rows(foods, hundredths, hundredths);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    out << food_line(*entries[i], rows.rows[i]) << extras(extra_totals({entries[i]})) << kCsvLineEnd;
  }
  const Totals meal{rows.sum.nutrients, floored_at_zero(rows.sum.exchanges)};
  out << date_text(entries.front()->date) << "," << field(entries.front()->meal) << ","
      << csv_field(kMealTotal) << ",,,,," << figures(meal) << extras(extra_totals(entries)) << kCsvLineEnd;
  if (plans) write_meal_plan(out, *entries.front(), *plans);
}

}  // namespace

void write_diary_csv(std::ostream& out, const std::vector<DiaryEntry>& entries, std::optional<Date> from,
                     std::optional<Date> to, const PlanHistory* plans) {
  out << kHeader << kCsvLineEnd;
  // Each meal of each day in the order the diary first names it; a food
  // added to a meal later is still counted with it, as its day counts it.
  std::vector<std::vector<const DiaryEntry*>> meals;
  std::map<std::pair<std::string, std::string>, std::size_t> index;  // by day and meal name in any case
  for (const DiaryEntry& entry : entries) {
    if ((from && entry.date < *from) || (to && entry.date > *to)) continue;
    const auto [place, added] =
        index.try_emplace({date_text(entry.date), meal_name_key(entry.meal)}, meals.size());
    if (added) meals.emplace_back();
    meals[place->second].push_back(&entry);
  }
  for (const auto& meal : meals) write_meal(out, meal, plans);
}

void write_glucose_csv(std::ostream& out, const DiaryRead& diary, std::optional<Date> from,
                       std::optional<Date> to) {
  out << kGlucoseHeader << kCsvLineEnd;
  const auto wanted = [&](Date date) { return !(from && date < *from) && !(to && date > *to); };
  // The readings and the notes each in file order: merged by their lines.
  auto reading = diary.readings.begin();
  auto note = diary.notes.begin();
  while (reading != diary.readings.end() || note != diary.notes.end()) {
    std::string line;
    if (note == diary.notes.end() || (reading != diary.readings.end() && reading->line < note->line)) {
      if (wanted(reading->date))
        line = date_text(reading->date) + "," + reading->time + "," + field(reading->meal) + "," +
               std::string(reading_kind_word(reading->kind)) + "," + reading->value.text + "," +
               std::string(glucose_unit_text(reading->value.unit)) + ",";
      ++reading;
    } else {
      if (wanted(note->date))
        line = date_text(note->date) + "," + note->time + "," + field(note->meal) + ",note,,," +
               field(note->text);
      ++note;
    }
    if (!line.empty()) out << line << kCsvLineEnd;
  }
}

}  // namespace forkwise
