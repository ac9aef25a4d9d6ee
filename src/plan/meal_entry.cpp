/*
 * Lets the foods of a meal be typed one after another while the diary is kept up to date. The
 * foods already in the diary seed a working list, and two callbacks handed to the food list do the
 * rest: one redraws what is left of the plan, the other checks a food, shows its figures, counts
 * it and appends its line to the diary. Lines that could not be appended wait in memory and get
 * one more try when the list closes. Only then is the diary read again and the outcome noted in
 * the state.
 */
#include "plan/meal_entry.h"

#include <vector>

#include "diary/day_figures.h"
#include "diary/exchange_lists.h"
#include "diary/food_diary.h"
#include "diary/meal_plan.h"
#include "diary/plan_report.h"
#include "nutrition/totals.h"
#include "nutrition/unit_text.h"
#include "screens/food_list.h"
#include "text/columns.h"
#include "ui/clear_rows.h"
#include "ui/colors.h"

namespace forkwise {

namespace {

// Rows the food list leaves to its caller (food_list.h).
constexpr int kTakenRow = 22;
constexpr int kLeftRow = 24;
constexpr std::size_t kRowWidth = 79;

// Cuts the text to the row's width and sets the colour back to the text colour, so that what is
// printed next does not inherit this row's.
void put_row(Console& console, int row, int color, const std::string& text) {
  clear_row(console, row);
  console.locate(row, 1);
  console.color(color);
  console.print_text(std::string_view(text).substr(0, kRowWidth));
  console.color(kTextColor);
}

}  // namespace

// With a quantity of 4 and a unit of "5 ea", the pieces are 4 x 5, shown as " = 20 ea"; a unit
// without a word leaves that part out.
std::string taken_text(const WorkEntry& food) {
  const float units = quantity_value(food);
  const std::string unit = without_blanks(food.unit);
  std::string text = without_blanks(food.name) + ": " + without_blanks(food.quantity_text) + " x " + unit;
  const std::string word = without_blanks(split_unit(food.unit).word);
  const float pieces = units * static_cast<float>(unit_amount(food.unit));
  if (!word.empty()) text += " = " + amount_text(pieces) + " " + word;
  text += ", " + whole_number_text(evaluate_foods({&food}).nutrients.calories) + " kcal";
  const Exchanges share = exchange_share(food);
  std::string lists;
  for (int list = 0; list < kListCount; ++list) {
    const std::string amount = exchange_text(list_amount(share, list));
    // A tiny negative share can round to "-0.0", so both spellings of zero are dropped.
    if (amount != "0.0" && amount != "-0.0") lists += " " + amount + " " + std::string(kListTitles[list]);
  }
  return text + (lists.empty() ? ", no exchanges" : "," + lists);
}

std::string left_of_meal_text(const std::string& meal, const Exchanges& left) {
  // Blanks, not commas, between the lists: six of them and a long meal name
  // still fit the row.
  std::string lists;
  for (int list = 0; list < kListCount; ++list) {
    const std::string amount = left_text(list_amount(left, list));
    if (amount != "0.0") lists += " " + amount + " " + std::string(kListTitles[list]);
  }
  if (lists.empty()) return meal + " LEFT: nothing";
  return meal + " LEFT:" + lists;
}

// Returns empty when nothing was added or every line was written, otherwise the reason the last
// lines are missing.
std::string enter_meal_foods(Console& console, PlanState& state, PlanFiles& files, const std::string& meal,
                             const Exchanges& planned) {
  std::vector<WorkEntry> foods;  // the meal's foods: those of the diary, then those typed
  for (const DiaryEntry* entry : meal_entries(state.diary.entries, state.viewed, meal))
    foods.push_back(entry->food);
  // Parts the foods typed now from those the diary had, for the count at the end.
  const std::size_t before = foods.size();
  const auto show_left = [&] {
    // The pointers are gathered afresh on each call, as a push_back may move the foods in memory.
    std::vector<const WorkEntry*> all;
    for (const WorkEntry& food : foods) all.push_back(&food);
    const MealFigures figures =
        meal_figures(meal, planned, all, plan_on(state.plans, state.viewed).carb_portion);
    put_row(console, kLeftRow, kExchangeColor, left_of_meal_text(meal, figures.left));
  };

  // Lines whose append failed, in the order typed.
  std::string unwritten;
  std::string appended;  // every line written, for U
  std::string failure;
  TextWrite first_write{true, {}};  // the one that made FORKDIARY may have a note
  const NutrientTables nutrients = entry_nutrients(files);
  FoodListWatch watch;
  watch.started = show_left;
  watch.accepted = [&](const WorkEntry& food) {
    // A food of no quantity adds nothing: it is not put in the diary.
    if (quantity_value(food) == 0) {
      put_row(console, kTakenRow, kNoteColor,
              without_blanks(food.name) + " is not written: it has no quantity.");
      return;
    }
    const DiaryEntry entry{state.viewed, meal, food, 0, nutrients.of(food.name, food.unit)};
    // Refused before it joins the foods, so it changes neither what is left nor the count.
    if (const std::string why = diary_line_refusal(entry); !why.empty()) {
      put_row(console, kTakenRow, kMessageColor, without_blanks(food.name) + " is not written: " + why + ".");
      return;
    }
    put_row(console, kTakenRow, kNoteColor, taken_text(food));
    // Counted before the append is tried, so what is left includes a food still waiting to be
    // written.
    foods.push_back(food);
    show_left();
    const std::string line = diary_line(entry);
    // After one failure the later lines queue behind it instead of being appended, which keeps the
    // diary in the order typed.
    if (!unwritten.empty()) {
      unwritten += line;
      return;
    }
    const TextWrite written = files.diary.append(line, diary_header_line());
    if (written.ok) {
      if (!written.message.empty()) first_write = written;
      appended += line;
    } else {
      unwritten = line;
    }
  };
  enter_food_list(console, state.food_table, EvaluationMode::kMeal, watch);
  const std::size_t added = foods.size() - before;
  if (added == 0) return {};
  // The waiting lines go in a single append, so there is one result for them all.
  if (!unwritten.empty()) {
    const TextWrite written = files.diary.append(unwritten, diary_header_line());
    if (written.ok) {
      if (!written.message.empty()) first_write = written;
      appended += unwritten;
    } else {
      failure = written.message;
    }
  }
  // Done even if the last append failed, since earlier lines may be in the file already.
  reread_diary(state, files.diary);
  note_appended(state, appended, "the foods typed at " + meal);
  note_written(state, first_write);
  // Returns before the count is noted, because that count includes the foods that were not kept.
  if (!failure.empty()) return "The last foods typed are not kept: " + failure;
  note_foods_added(state, added);
  return {};
}

}  // namespace forkwise
