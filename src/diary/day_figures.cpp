#include "diary/day_figures.h"

#include <optional>
#include <string>

#include "diary/exchange_lists.h"
#include "text/decimal.h"
#include "text/number_format.h"

namespace forkwise {

namespace {

constexpr std::string_view kExchangePicture = "###.#";  // as a MEAL shows exchanges
constexpr std::string_view kWholePicture = "#####";     // and its grams and calories

// The value a figure shows through `picture`: what is summed into the day,
// so that the day is the sum of the figures on the screen. A figure too
// large for the picture keeps its value.
float shown(std::string_view picture, float value) {
  const std::string text = format_using(picture, value);
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos || text[start] == '%') return value;
  const std::optional<Decimal> read =
      whole_decimal(std::string_view(text).substr(start), DecimalRule{Minus::kAllowed});
  return read ? read->as_float() : value;
}

Exchanges shown(const Exchanges& x) {
  Exchanges out;
  for (int list = 0; list < kListCount; ++list)
    list_amount(out, list) = shown(kExchangePicture, list_amount(x, list));
  return out;
}

void add_to_day(MealFigures& day, const MealFigures& meal) {
  day.planned += meal.planned;
  day.eaten += meal.eaten;
  day.nutrients.calories += meal.nutrients.calories;
  day.nutrients.protein += meal.nutrients.protein;
  day.nutrients.carbohydrate += meal.nutrients.carbohydrate;
  day.nutrients.fat += meal.nutrients.fat;
  day.carb_choices += meal.carb_choices;
  day.food_count += meal.food_count;
}

}  // namespace

float shown_tenths(float value) { return shown(kExchangePicture, value); }
float shown_whole(float value) { return shown(kWholePicture, value); }

Totals evaluate_foods(const std::vector<const WorkEntry*>& foods) {
  std::vector<WorkEntry> meal;
  meal.reserve(foods.size());
  for (const WorkEntry* food : foods) meal.push_back(*food);
  return totals_of(meal);
}

FoodRows food_rows(const std::vector<const WorkEntry*>& foods, float (*round_nutrient)(float),
                   float (*round_exchange)(float)) {
  const auto rounded = [&](const Totals& sum) {
    Totals out;
    const Nutrients& n = sum.nutrients;
    out.nutrients = {round_nutrient(n.calories), round_nutrient(n.protein), round_nutrient(n.carbohydrate),
                     round_nutrient(n.fat)};
    for (int list = 0; list < kListCount; ++list)
      list_amount(out.exchanges, list) = round_exchange(list_amount(sum.exchanges, list));
    return out;
  };
  // A step or a sum that rounds to nothing is 0, never the -0 that shows as "-0.0".
  const auto plus_zero = [](Totals t) {
    for (float* value :
         {&t.nutrients.calories, &t.nutrients.protein, &t.nutrients.carbohydrate, &t.nutrients.fat})
      *value += 0.0f;
    t.exchanges += Exchanges{};
    return t;
  };
  FoodRows out;
  RunningTotals running;
  Totals before;
  for (const WorkEntry* food : foods) {
    add_food_to_totals(running, group_number(*food),
                       {food->calories, food->protein, food->carbohydrate, food->fat}, quantity_value(*food));
    // The nutrients summed as the finished meal sums them, the exchanges as they run.
    Totals sum{finish_totals(running).nutrients, running.exchange_totals};
    const Totals now = plus_zero(rounded(sum));
    Totals row;
    row.nutrients = {
        now.nutrients.calories - before.nutrients.calories, now.nutrients.protein - before.nutrients.protein,
        now.nutrients.carbohydrate - before.nutrients.carbohydrate, now.nutrients.fat - before.nutrients.fat};
    row.exchanges = now.exchanges - before.exchanges;
    out.rows.push_back(plus_zero(row));
    before = now;
  }
  out.sum = before;
  return out;
}

MealFigures meal_figures(std::string name, const Exchanges& planned,
                         const std::vector<const WorkEntry*>& foods, float carb_portion) {
  const Totals totals = evaluate_foods(foods);
  MealFigures meal;
  meal.name = std::move(name);
  meal.planned = planned;
  meal.eaten = shown(totals.exchanges);
  meal.left = planned - meal.eaten;
  meal.nutrients = totals.nutrients;
  meal.nutrients.calories = shown(kWholePicture, totals.nutrients.calories);
  meal.nutrients.carbohydrate = shown(kWholePicture, totals.nutrients.carbohydrate);
  meal.carb_choices = shown(kExchangePicture, totals.nutrients.carbohydrate / carb_portion);
  meal.food_count = static_cast<int>(foods.size());
  return meal;
}

DayFigures day_figures(const MealPlan& plan, const std::vector<DiaryEntry>& diary, Date date) {
  DayFigures figures;
  figures.date = date;
  std::vector<std::string> names;
  std::vector<Exchanges> planned;
  for (const PlannedMeal& meal : plan.meals) {
    names.push_back(meal.name);
    planned.push_back(meal.allowance);
  }
  // A meal the plan no longer has keeps its foods on the screen, with no allowance.
  std::vector<std::vector<const WorkEntry*>> foods(names.size());
  for (const DiaryEntry& entry : diary) {
    if (entry.date != date) continue;
    std::size_t meal = 0;
    while (meal < names.size() && !same_meal_name(names[meal], entry.meal)) ++meal;
    if (meal == names.size()) {
      names.push_back(entry.meal);
      planned.emplace_back();
      foods.emplace_back();
    }
    foods[meal].push_back(&entry.food);
  }
  figures.day.name = "DAY";
  for (std::size_t meal = 0; meal < names.size(); ++meal) {
    figures.meals.push_back(meal_figures(names[meal], planned[meal], foods[meal], plan.carb_portion));
    add_to_day(figures.day, figures.meals.back());
  }
  // Sums of tenths are tenths again; taken as shown, no float error of the
  // sum can ever show as another tenth.
  figures.day.eaten = shown(figures.day.eaten);
  figures.day.carb_choices = shown(kExchangePicture, figures.day.carb_choices);
  figures.day.left = figures.day.planned - figures.day.eaten;
  return figures;
}

DayFigures day_figures(const MealPlan& plan, const DiaryRead& diary, Date date) {
  DayFigures figures = day_figures(plan, diary.entries, date);
  const auto add = [&](const std::string& name) {
    if (name.empty()) return;
    for (const MealFigures& meal : figures.meals) {
      if (same_meal_name(meal.name, name)) return;
    }
    figures.meals.push_back(meal_figures(name, {}, {}, plan.carb_portion));
  };
  for (const GlucoseReading& reading : diary.readings) {
    if (reading.date == date) add(reading.meal);
  }
  for (const MealNote& note : diary.notes) {
    if (note.date == date) add(note.meal);
  }
  return figures;
}

}  // namespace forkwise
