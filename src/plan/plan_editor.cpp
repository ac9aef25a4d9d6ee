#include "plan/plan_editor.h"

#include <optional>
#include <string>
#include <vector>

#include "diary/exchange_lists.h"
#include "diary/meal_plan.h"
#include "ui/clear_rows.h"
#include "ui/colors.h"
#include "ui/pick_list.h"

namespace forkwise {

namespace {

constexpr int kAskRow = 23;
constexpr std::string_view kListWords[] = {"bread", "meat", "fat", "milk", "vegetable", "fruit"};

// The widths match the header of edit_plan: 13 characters for the name, then 8 for each list, the
// amount at the right, so "1.5" gets 5 spaces before it. The min keeps the unsigned subtraction
// from wrapping around when an amount is longer than 8.
std::string meal_row(const PlannedMeal& meal) {
  std::string row = meal.name;
  row.resize(13, ' ');
  for (int list = 0; list < kListCount; ++list) {
    std::string amount = amount_text(list_amount(meal.allowance, list));
    row += std::string(8 - std::min<std::size_t>(8, amount.size()), ' ') + amount;
  }
  return row;
}

// Asks on the message row; Enter alone keeps `current`.
std::string ask(Console& console, const std::string& prompt, const std::string& current) {
  clear_row(console, kAskRow);
  console.locate(kAskRow, 1);
  console.color(kTextColor);
  std::string text =
      console.input_text(prompt + " (Enter keeps " + current + "): ", Ask::kNoQuestion, AfterEnter::kStay);
  return text.empty() ? current : text;
}

constexpr std::string_view kPlacesRule = ", at most 3 places after the point.";
static_assert(kAmountPlaces == 3, "the message names the places a plan holds");

// What FORKPLAN's reader takes back, up to `most`.
std::optional<float> amount(const std::string& text, float most) {
  const std::optional<float> value = plan_amount(text);
  if (!value || *value > most) return std::nullopt;
  return value;
}

// The meal's name and its six allowances, each asked in turn; the reason
// when an answer cannot be taken (the meal is then as it was).
std::string change_meal(Console& console, const MealPlan& plan, int index, PlannedMeal& meal) {
  PlannedMeal changed = meal;
  changed.name = ask(console, "Name of the meal", meal.name);
  if (std::string why = meal_name_refusal(changed.name); !why.empty()) return why;
  for (int other = 0; other < static_cast<int>(plan.meals.size()); ++other) {
    if (other != index && same_meal_name(plan.meals[static_cast<std::size_t>(other)].name, changed.name))
      return "The plan has a meal " + changed.name + " already.";
  }
  for (int list = 0; list < kListCount; ++list) {
    const std::string text = ask(console, "Exchanges of " + std::string(kListWords[list]),
                                 amount_text(list_amount(meal.allowance, list)));
    const std::optional<float> value = amount(text, 99);
    if (!value) return "'" + text + "' is not an amount from 0 to 99" + std::string(kPlacesRule);
    list_amount(changed.allowance, list) = *value;
  }
  meal = changed;
  return {};
}

// A meal of the plan on the screen, with the name it had in the plan the
// screen started from (empty for a meal added here).
struct EditedMeal {
  std::string was;
};

struct MovedMeal {
  std::string was;
  std::string name;
};

// The last day a change from `from` holds on: the day before the next plan
// of the history, if there is one.
std::optional<Date> last_day_held(const PlanHistory& plans, Date from) {
  for (const DatedPlan& dated : plans.plans) {
    if (dated.from && *dated.from > from) return add_days(*dated.from, -1);
  }
  return std::nullopt;
}

// The diary's lines of the days a change from `from` holds on, and those
// days in words: " on", or " to" the last of them.
DiaryRead days_held(const PlanState& state, Date from) {
  const std::optional<Date> last = last_day_held(state.plans, from);
  return last ? diary_days(state, from, *last) : diary_from(state, from);
}

std::string days_held_text(const PlanState& state, Date from) {
  const std::optional<Date> last = last_day_held(state.plans, from);
  return last ? " to " + date_text(*last) : std::string(" on");
}

// The question in full where it fits its row, else in its shorter words
// (the screen's title names the day the change holds from).
std::string fitting_question(std::string full, std::string shorter) {
  return full.size() <= yes_no_room() ? full : shorter;
}

// The plan holding from `from` on, written into the history; then the
// foods of each renamed meal that go with it, from that day on.
// `changed_meanwhile`: not written, as another program changed FORKPLAN
// since it was read (two lines of one meal would leave it unreadable).
std::string write_plan(PlanState& state, PlanFiles& files, MealPlan plan, Date from,
                       const std::vector<MovedMeal>& moves, bool& plan_written, bool& changed_meanwhile) {
  // The example's first line says what it is; a plan of one's own does not.
  if (is_example_plan(plan)) plan.header.clear();
  plan.portion_written = true;
  const std::string text =
      plan_history_text(plan_changed_from(state.plans, plan, from, diary_until(state, add_days(from, -1))));
  const TextWrite written = state.plan_found
                                ? files.plan.replace(state.plan_loaded, text, DurableFile::Since::kNothing)
                                : files.plan.create(text);
  changed_meanwhile = written.changed_since_read;
  if (!written.ok) return written.message;
  std::string error;
  plan_written = true;
  if (!read_plan_file(state, files.plan, &error)) return error;
  // "FORKPLAN was written, but its folder ...", said in place of "is written."
  if (moves.empty()) return written.message;
  const std::optional<std::string> loaded = loaded_diary(state);
  if (!loaded)
    return std::string("FORKPLAN is written; the foods stay under the old names: ") + kDiaryNotRead;
  // Each move takes the lines of its meal as the diary had them, so a meal
  // renamed to the name another had never takes that one's lines on too (a
  // rename keeps every line where it stands, under its number).
  // Up to the next plan, which keeps the old names.
  const std::optional<Date> last = last_day_held(state.plans, from);
  const DiaryIndex index(*loaded);
  const DiaryRead as_read = last ? index.read(*loaded, from, *last) : index.read_from(*loaded, from);
  std::string diary = *loaded;
  for (const MovedMeal& move : moves)
    diary = diary_with_meal_renamed(diary, as_read, from, move.was, move.name);
  const TextWrite moved = files.diary.replace(*loaded, diary);
  reread_diary(state, files.diary);
  if (!moved.ok) return "FORKPLAN is written; the foods stay under the old names: " + moved.message;
  return written.message;
}

std::string foods_text(int foods) { return foods == 1 ? "1 food" : std::to_string(foods) + " foods"; }

// "2 foods", "1 reading and 2 notes", "2 foods, 1 reading and 1 note".
std::string lines_text(const MealLineCounts& lines) {
  std::vector<std::string> parts;
  if (lines.foods > 0) parts.push_back(foods_text(lines.foods));
  if (lines.readings > 0)
    parts.push_back(std::to_string(lines.readings) + (lines.readings == 1 ? " reading" : " readings"));
  if (lines.notes > 0) parts.push_back(std::to_string(lines.notes) + (lines.notes == 1 ? " note" : " notes"));
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i)
    text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
  return text;
}

// The day a change holds from, as typed; empty (with the reason) when it is
// not a date.
std::optional<Date> ask_day(Console& console, Date current, std::string& why) {
  const std::string text = ask(console, "The changes hold from the day", date_text(current));
  const std::optional<Date> day = parse_date(text);
  if (!day) why = "'" + text + "' is not a date written as " + date_text(current) + ".";
  return day;
}

// Renamed meals whose foods from `from` on the person sends along.
std::vector<MovedMeal> ask_moves(Console& console, const PlanState& state, const MealPlan& plan,
                                 const std::vector<EditedMeal>& edited, Date from) {
  std::vector<MovedMeal> moves;
  for (std::size_t meal = 0; meal < plan.meals.size(); ++meal) {
    const std::string& was = edited[meal].was;
    const std::string& name = plan.meals[meal].name;
    if (was.empty() || same_meal_name(was, name)) continue;
    const MealLineCounts lines = meal_lines_from(days_held(state, from), from, was);
    if (lines.foods + lines.readings + lines.notes == 0) continue;
    const std::string days = " from " + date_text(from) + days_held_text(state, from);
    if (ask_yes_no(console, fitting_question(
                                "Move the " + lines_text(lines) + " of " + was + days + " to " + name + "?",
                                "Move what " + was + " has" + days + " to " + name + "?")))
      moves.push_back({was, name});
  }
  return moves;
}

}  // namespace

bool edit_plan(Console& console, PlanState& state, PlanFiles& files) {
  Date from = state.today;
  MealPlan plan = plan_on(state.plans, from);
  std::vector<EditedMeal> edited;
  const auto start_from = [&](const MealPlan& held) {
    plan = held;
    edited.clear();
    for (const PlannedMeal& meal : plan.meals) edited.push_back({meal.name});
  };
  start_from(plan);
  bool changed = false;
  bool written = false;
  std::string message;
  int chosen = 0;
  for (;;) {
    PickScreen screen;
    screen.title = "FORKPLAN  THE PLAN FROM " + date_text(from) +
                   "   1 CARB CHOICE = " + amount_text(plan.carb_portion) + " g";
    screen.header = "MEAL            BREAD    MEAT     FAT    MILK     VEG   FRUIT";
    for (const PlannedMeal& meal : plan.meals) screen.rows.push_back(meal_row(meal));
    if (plan.meals.empty()) screen.note = "No meal yet: A adds one.";
    if (changed && screen.note.empty()) screen.note = "Not written yet: W writes FORKPLAN.";
    if (!changed && written && screen.note.empty()) screen.note = "FORKPLAN is written.";
    screen.keys = "Enter CHANGE  A ADD  D DELETE  < > MOVE  G GRAMS  F FROM DAY  W WRITE  Esc BACK";
    screen.message = message;
    message.clear();
    const auto picked = pick_from_list(console, screen, chosen, "\rD<>,.AGFW", "AGFW");
    if (!picked) {
      if (!changed || ask_yes_no(console, "Leave without writing the changes?")) return written;
      continue;
    }
    chosen = picked->row;
    const char key = capital_key(picked->key);
    const auto index = static_cast<std::size_t>(chosen);
    switch (key) {
      case kEnter: {
        const std::string why = change_meal(console, plan, chosen, plan.meals[index]);
        message = why;
        changed = changed || why.empty();
        break;
      }
      case 'A': {
        if (static_cast<int>(plan.meals.size()) == MealPlan::kMaxMeals) {
          message = "A plan holds at most " + std::to_string(MealPlan::kMaxMeals) + " meals.";
          break;
        }
        PlannedMeal meal;
        meal.name = "Meal " + std::to_string(plan.meals.size() + 1);
        const std::size_t at = plan.meals.empty() ? 0 : index + 1;
        plan.meals.insert(plan.meals.begin() + static_cast<std::ptrdiff_t>(at), meal);
        message = change_meal(console, plan, static_cast<int>(at), plan.meals[at]);
        if (!message.empty()) {
          plan.meals.erase(plan.meals.begin() + static_cast<std::ptrdiff_t>(at));
        } else {
          edited.insert(edited.begin() + static_cast<std::ptrdiff_t>(at), EditedMeal{});
          chosen = static_cast<int>(at);
          changed = true;
        }
        break;
      }
      case 'D': {
        const std::string& name = plan.meals[index].name;
        const std::string& was = edited[index].was;
        const int foods = was.empty() ? 0 : meal_foods_from(days_held(state, from).entries, from, was);
        // The foods stay in the diary, shown as a meal the plan does not have.
        const std::string left = ", left unplanned. Take it out?";
        const std::string question =
            foods == 0
                ? "Take " + name + " out of the plan?"
                : fitting_question(was + " has " + foods_text(foods) + " from " + date_text(from) +
                                       days_held_text(state, from) + left,
                                   was + " has " + foods_text(foods) + days_held_text(state, from) + left);
        if (ask_yes_no(console, question)) {
          plan.meals.erase(plan.meals.begin() + static_cast<std::ptrdiff_t>(index));
          edited.erase(edited.begin() + static_cast<std::ptrdiff_t>(index));
          changed = true;
        }
        break;
      }
      case '<':
      case ',':
        if (index > 0) {
          std::swap(plan.meals[index], plan.meals[index - 1]);
          std::swap(edited[index], edited[index - 1]);
          chosen = chosen - 1;
          changed = true;
        }
        break;
      case '>':
      case '.':
        if (index + 1 < plan.meals.size()) {
          std::swap(plan.meals[index], plan.meals[index + 1]);
          std::swap(edited[index], edited[index + 1]);
          chosen = chosen + 1;
          changed = true;
        }
        break;
      case 'G': {
        const std::string text =
            ask(console, "Grams of carbohydrate in one carb choice", amount_text(plan.carb_portion));
        const std::optional<float> grams = amount(text, 100);
        if (!grams || *grams < 1) {
          message = "'" + text + "' is not a number of grams from 1 to 100" + std::string(kPlacesRule);
        } else {
          changed = changed || *grams != plan.carb_portion;
          plan.carb_portion = *grams;
        }
        break;
      }
      case 'F': {
        const std::optional<Date> day = ask_day(console, from, message);
        if (!day) break;
        from = *day;
        // Unchanged, the screen shows the plan that holds on the new day.
        if (!changed) start_from(plan_on(state.plans, from));
        break;
      }
      case 'W': {
        // Written again unchanged, the plan would put itself in the place
        // of the backup of what it was before.
        if (!changed && state.plan_found) {
          message = "Nothing is changed: FORKPLAN is as it was.";
          break;
        }
        const std::vector<MovedMeal> moves = ask_moves(console, state, plan, edited, from);
        bool plan_written = false;
        bool changed_meanwhile = false;
        message = write_plan(state, files, plan, from, moves, plan_written, changed_meanwhile);
        if (changed_meanwhile &&
            ask_yes_no(console, "FORKPLAN was changed meanwhile. Read it again, leaving these changes?")) {
          std::string error;
          message = read_plan_file(state, files.plan, &error) ? "FORKPLAN is read again." : error;
          start_from(plan_on(state.plans, from));
          changed = false;
        }
        if (plan_written) {
          start_from(plan_on(state.plans, from));
          changed = false;
          written = true;
        }
        break;
      }
      default: break;
    }
  }
}

}  // namespace forkwise
