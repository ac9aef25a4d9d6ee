/*
 * Runs the day screen as one loop: the viewed day is read, drawn and a key awaited, then the
 * changed files are read again and the figures worked out afresh, so that a command acts on what
 * the files hold now. PlanState carries the plan, the diary and the chosen view from one pass to
 * the next. What a command has to say comes back as a message shown once, or waits in state.notes,
 * which are shown one a key while no message stands. Reports are made as lines, cut into pages and
 * printed through one helper.
 */
#include "plan/plan_program.h"

#include <algorithm>
#include <string>
#include <vector>

#include "diary/care_record.h"
#include "diary/day_figures.h"
#include "diary/fitting_foods.h"
#include "diary/plan_report.h"
#include "diary/report_pages.h"
#include "nutrition/evaluation.h"
#include "plan/day_screen.h"
#include "plan/glucose_screens.h"
#include "plan/meal_entry.h"
#include "plan/meal_screens.h"
#include "plan/nutrients_screen.h"
#include "plan/plan_editor.h"
#include "screens/food_list.h"
#include "screens/reports.h"
#include "text/columns.h"
#include "text/cp437.h"
#include "ui/colors.h"
#include "ui/pick_list.h"
#include "ui/print_report.h"

namespace forkwise {

namespace {

// These are 24 lines, as many as show_help_page lets through: a line added here needs another
// taken out, or the build stops.
constexpr std::string_view kHelpLines[] = {
    "FORKPLAN: HOW THE FIGURES ARE MADE",
    "",
    "A meal's exchanges are worked out exactly as forkwise works out a MEAL: its",
    "foods are added one by one by forkwise's rules, then the totals are finished",
    "(a list that comes out below 0 is shown as 0). So a meal here shows what the",
    "same foods with the same quantities show in a MEAL of forkwise.",
    "",
    "Each food keeps the values it had in FORKBASE when it was entered: changing",
    "FORKBASE later never changes a day already in the diary.",
    "",
    "A meal shows its exchanges and carb choices to tenths, its grams and",
    "calories whole; the day's figures are the sums of the meals' figures as",
    "they are shown. What is left is the plan minus what was eaten; + marks how",
    "far a list is over the plan. Carb choices are the grams of carbohydrate",
    "divided by the plan's carbohydrate portion. Every day is measured against",
    "the plan that held on it: a change of the plan holds from the day it is",
    "made (or the day E is told), and the days before keep their plan.",
    "",
    "A list's figure reads eaten/planned: 1.5/2 is 1.5 exchanges eaten of 2. On the",
    "day sheet and in the CSV a food's row is its share of its meal, below 0 where",
    "it takes away (lean meat leaves less fat); the meal's figure is their sum.",
    "A: a meal as it was eaten last. U: the last change of the diary taken back.",
    "FORKPLAN, the plan, and FORKDIARY, the diary, are plain text files in this",
    "folder; forkplan --csv writes the diary for a spreadsheet.",
};

// As the README explains it: the arithmetic that surprises people most.
constexpr std::string_view kLeanHelpLines[] = {
    "FORKPLAN: WHY A LEANER FOOD LOWERS THE FAT EXCHANGES",
    "",
    "The exchanges follow the published exchange lists. Each exchange stands for",
    "set amounts: a meat exchange is lean meat, 7 g of protein with 3 g of fat; a",
    "bread exchange is 15 g of carbohydrate with 3 g of protein. A food with more",
    "fat or protein than its exchanges carry adds part of a fat or meat exchange;",
    "a food with less adds less than none, and that lowers the total of its meal.",
    "Only when the meal is done is a total below 0 shown as 0. So:",
    "",
    "- 1 tsp of butter alone is 0.8 fat exchanges.",
    "- The same butter with 4 oz of chicken breast (9 g protein and 1 g fat an",
    "  ounce, far leaner than 3 g of fat for each 7 g of protein) is 0.0 fat: the",
    "  chicken counts -2.3 fat, the butter's 0.8 is taken up, and the total below",
    "  0 is shown as 0. Two slices of toast (2 g protein each, not 3) take its",
    "  meat from 5.1 to 4.9 the same way.",
    "- Each meal is worked out on its own: a lean lunch lowers the lunch's fat",
    "  only, and the day adds up its meals as they are shown.",
    "",
    "This is the method of the exchange lists, and forkplan keeps it.",
};

// The two figures for LOW agree by the factor given below them: 70 / 18.016 is 3.885, shown as
// 3.9. Change one and the other must follow.
constexpr std::string_view kGlucoseHelpLines[] = {
    "FORKPLAN: GLUCOSE READINGS AND NOTES",
    "",
    "G enters a glucose reading at the chosen meal: before or after it (or fasting,",
    "bedtime, night, other), its time (today's is now unless you type another) and",
    "the value as the meter shows it, or HI or LO. N writes a note of the meal or",
    "of the whole day: a walk, a low and how it was treated, the medicine taken.",
    "Tab shows the day's readings and notes; L lists them with the meal's foods.",
    "",
    "FORKPLAN sets the unit and the targets, which are your care team's to set:",
    "  glucose unit: mmol/L             (mg/dL when there is no such line)",
    "  glucose before meals: 80-130",
    "  glucose after meals: under 180",
    "These are common adult targets in mg/dL, an example and not a default: with",
    "no such lines no reading is marked above (^) or below (v) a target. A reading",
    "below 70 mg/dL (3.9 mmol/L) is marked LOW whatever the targets. A value is",
    "converted exactly (18.016 mg/dL to a mmol/L) and rounded as meters show it.",
    "",
    "Forkwise never computes, suggests or checks a dose of insulin or of any other",
    "medicine. A dose written in a note is kept exactly as it was typed.",
    "",
    "R prints the record of a span of days for the care team; V shows what each",
    "meal does to the glucose, from before it to after it.",
};

// The marks are written as bytes of code page 437. A hex escape takes in every hex digit behind
// it, so the text right after such a byte must not begin with 0-9 or a-f; here a line's end and a
// space follow.
constexpr std::string_view kNutrientsHelpLines[] = {
    "FORKPLAN: FIBRE, SUGARS, SATURATED FAT, SODIUM, POTASSIUM, CHOLESTEROL",
    "",
    "S shows each meal's and the day's fibre, sugars and saturated fat in grams and",
    "sodium, potassium and cholesterol in milligrams. Each food keeps them per unit",
    "as they were when it was entered: the shipped foods' and those forkplus adds",
    "come from the USDA data; a food of APPEND, or one given a new unit in",
    "forkedit, does not know them. A total that lacks some foods is marked \xF2",
    "(at least) and says how many foods it lacks; a food entered before these",
    "nutrients were kept does not know them either.",
    "",
    "FORKPLAN sets the targets, which are your care team's to set, one line each:",
    "  sodium: under 2300 mg",
    "  fibre: at least 25 g",
    "  saturated fat: under 10%          (of the day's calories; sugars too)",
    "As an example only: the usual standards of nutrition in diabetes care ask",
    "for fibre of 14 g a 1,000 kcal, sodium under 2,300 mg a day and",
    "saturated fat under a tenth of the calories. Forkplan sets no target by",
    "itself: with no such line a nutrient is only shown. Under TARGET, \xFB is met,",
    "! is not met, ? cannot be told yet because some foods do not know it.",
};

// FORKPLAN is missing: the example, a plan of one's own, or the end.
bool offer_example_plan(Console& console, PlanState& state, PlanFiles& files) {
  // Kept outside the loop so that the reason of a failed try is still there when the choice is
  // drawn again.
  std::string message;
  for (;;) {
    PickScreen screen;
    screen.title = "FORKPLAN  THERE IS NO MEAL PLAN IN THIS FOLDER";
    screen.header = "FORKPLAN holds the plan, one line a meal or snack, as Lunch: 2 bread, 1 fruit";
    screen.rows = {"Y  Start with an example plan. It says it is an example: replace it with",
                   "   the plan your dietitian gave you (E on the day screen, or any text editor).",
                   "E  Write a plan of your own now.", "Esc  End without making FORKPLAN."};
    screen.keys = "Y EXAMPLE PLAN   E A PLAN OF YOUR OWN   Esc END";
    screen.message = message;
    const auto picked = pick_from_list(console, screen, 0, "", "YE");
    if (!picked) return false;
    // Only E is tested for: any other key the list lets through goes on to write the example plan.
    if (capital_key(picked->key) == 'E') {
      if (edit_plan(console, state, files)) return true;
      continue;
    }
    // The example goes to the disk first and is then read back like any other plan, so the stamp,
    // the loaded text and the history in the state all come from the file itself.
    const TextWrite written = files.plan.create(example_plan_text());
    std::string error;
    // The read is tried only after a good write. So when this fails, written.ok tells which of the
    // two went wrong, and with it which text to show.
    if (written.ok && read_plan_file(state, files.plan, &error)) {
      note_written(state, written);
      return true;
    }
    message = written.ok ? error : written.message;
  }
}

// Lines of FORKPLAN that cannot be read, with their numbers and reasons.
bool show_plan_errors(Console& console, const PlanState& state) {
  PickScreen screen;
  screen.title = "FORKPLAN HAS LINES THAT CANNOT BE READ";
  screen.header = "LINE  WHY";
  // A long reason goes on under itself, in whole words.
  constexpr std::size_t kWhyColumn = 6;
  // 79 - 6 leaves 73 characters of reason on a row, beside the six columns kept for the line
  // number.
  constexpr std::size_t kWhyWidth = 79 - kWhyColumn;
  for (const PlanLineError& error : state.plan_errors) {
    std::string row = std::to_string(error.line);
    std::string_view why = error.reason;
    // The test stands at the end so that an error with an empty reason still gets a row with its
    // line number.
    do {
      row.resize(kWhyColumn, ' ');
      std::string part = whole_words(why, kWhyWidth);
      // Takes the printed part off the front. remove_prefix with more than the view holds is
      // undefined, hence the smaller of the two sizes.
      why.remove_prefix(std::min(why.size(), part.size()));
      while (!why.empty() && why.front() == ' ') why.remove_prefix(1);
      screen.rows.push_back(row + part);
      row.clear();
    } while (!why.empty());
  }
  screen.note = "The other lines are used. FORKPLAN is not written over until these are mended.";
  screen.keys = "Enter GO ON WITH THE LINES THAT WERE READ   Esc END";
  // Enter is the one key asked for; a pick that comes back empty means the user wants to end, and
  // run_forkplan then leaves.
  return pick_from_list(console, screen, 0, "\r").has_value();
}

// The first note, and how many more wait: each key shows the next, so a
// damaged diary's notes can all be read.
std::string note_with_count(const std::vector<std::string>& notes) {
  // Needs at least one note, which the caller checks. With three notes the suffix is "  (2 more)",
  // 10 characters.
  const std::string suffix = "  (" + std::to_string(notes.size() - 1) + " more)";
  // The count is dropped when note and suffix together would fill the row or run past it: the
  // note's own text matters more than the number behind it.
  if (notes.size() < 2 || notes.front().size() + suffix.size() >= static_cast<std::size_t>(Screen::kColumns))
    return notes.front();
  return notes.front() + suffix;
}

// True when the lines were printed, page by page, the report on pages of
// its own; a printer fault has been said on the screen, which the day screen
// then draws over. A name read from a file holds no printer command and
// never runs past its line.
bool print_lines(Console& console, const std::vector<std::string>& lines, std::size_t column_heads = 0) {
  const ReportPages pages = report_pages(lines, column_heads);
  return print_report(console, [&] {
    for (std::size_t page = 0; page < pages.size(); ++page) {
      // The page change goes between pages only, never before the first, and the last page is
      // finished once behind the loop; a one-page report thus has no page change at all.
      if (page > 0) next_report_page(console);
      for (const std::string& line : pages[page])
        console.printer_line(printable(std::string_view(line).substr(0, Printer::kLineWidth - 1)));
    }
    finish_report_page(console);
  });
}

// N is taken from the array itself, so a page grown too long is caught when the program is built.
// Line i of the text lands on row i, the title on row 1 in its own color.
template <std::size_t N>
void show_help_page(Console& console, const std::string_view (&lines)[N]) {
  static_assert(N < 25, "a help page leaves row 25 to the key that ends it");
  console.color(kTextColor, kScreenBackground);
  console.cls();
  int row = 1;
  for (const std::string_view line : lines) {
    console.locate(row, 1);
    console.color(row == 1 ? kNoteColor : kTextColor);
    console.print_text(line);
    ++row;
  }
  wait_for_key(console);
}

// The pages follow one another in a fixed order. Which key ended a page is not looked at, so every
// page is shown before the day screen returns.
void show_help(Console& console) {
  show_help_page(console, kHelpLines);
  show_help_page(console, kLeanHelpLines);
  show_help_page(console, kGlucoseHelpLines);
  show_help_page(console, kNutrientsHelpLines);
}

// Given as an int so that count - 1 is -1 for a plan without meals; with the unsigned size it
// would wrap to a huge number and the clamps below would fail.
int meal_count(const DayFigures& figures) { return static_cast<int>(figures.meals.size()); }

// An empty name stands for a day without meals, and the main loop tests for it before a command
// that needs a meal. Otherwise selected must be a valid place in the list.
std::string selected_meal_name(const DayFigures& figures, int selected) {
  return figures.meals.empty() ? std::string() : figures.meals[static_cast<std::size_t>(selected)].name;
}

// The place of the meal named `name` in the day, else `selected` kept
// within the day's meals.
int meal_index(const DayFigures& figures, const std::string& name, int selected) {
  for (int meal = 0; meal < meal_count(figures); ++meal) {
    if (!name.empty() && figures.meals[static_cast<std::size_t>(meal)].name == name) return meal;
  }
  // With no meals the upper bound would be -1, below the lower one, which std::clamp does not
  // allow; the max makes it 0. If the fourth meal of four was chosen and is gone, place 3 becomes
  // 2.
  return std::clamp(selected, 0, std::max(0, meal_count(figures) - 1));
}

}  // namespace

// The plan must have been looked for before this is called: plan_found, plan_errors and plans are
// used before the loop reads anything again.
Ending run_forkplan(Console& console, PlanState& state, PlanFiles& files, Clock& clock) {
  state.today = clock.local_date();
  state.viewed = state.today;
  // The missing plan comes before the faulty lines, because reading the newly written example sets
  // plan_errors anew. Giving up at either question ends the program with code 0.
  if (!state.plan_found && !offer_example_plan(console, state, files)) return Exit{0};
  if (!state.plan_errors.empty() && !show_plan_errors(console, state)) return Exit{0};
  // Judged by the plan that holds today, and put in front so that it is said before notes left by
  // the start.
  if (is_example_plan(plan_on(state.plans, state.today))) {
    state.notes.insert(state.notes.begin(),
                       "FORKPLAN is the example plan: E makes it yours, or use a text editor.");
  }

  std::string message;
  for (;;) {
    // A program left running past midnight knows the new day as today.
    state.today = clock.local_date();
    view_diary_day(state, files.diary);
    // Needs the viewed day already loaded by the call above, and takes the plan that held on that
    // day, which may differ from today's.
    DayFigures figures = day_figures(plan_on(state.plans, state.viewed), state.diary, state.viewed);
    // Days can have plans of different lengths: with the fifth meal chosen (place 4), going to a
    // day of three meals gives place 2.
    state.selected_meal = std::clamp(state.selected_meal, 0, std::max(0, meal_count(figures) - 1));
    // A message goes first and the notes wait. The flag is kept because the note is dropped only
    // after a pass that really showed it.
    const bool note = message.empty() && !state.notes.empty();
    const std::string noted = note ? note_with_count(state.notes) : std::string();
    // This is only a view into noted or message, so neither may change until the screen is drawn;
    // message is cleared after that.
    const std::string_view shown = note ? std::string_view(noted) : std::string_view(message);
    // The nutrients are asked for first, but the keys below never leave both views switched on.
    if (state.nutrients_view) {
      const DayNutrients nutrients = day_nutrients(figures, state.diary.entries);
      draw_nutrients_day(console, {figures, nutrients, plan_on(state.plans, state.viewed).nutrient_targets,
                                   state.viewed == state.today, state.selected_meal, shown, note});
    } else if (state.glucose_view) {
      draw_glucose_day(console,
                       {figures, state, state.viewed == state.today, state.selected_meal, shown, note});
    } else {
      draw_day_screen(console, {figures, plan_on(state.plans, state.viewed).carb_portion,
                                state.viewed == state.today, state.selected_meal, shown, note});
    }
    message.clear();
    const Key key = console.wait_key();
    // Dropped before the files are read again: that puts new notes in front, and erasing the first
    // one afterwards would lose a note nobody has seen.
    if (note) state.notes.erase(state.notes.begin());
    // Another window or program may have changed a file while the key was
    // awaited: the key acts on the day as the files are now, at the meal
    // that was highlighted where the plan still has it.
    const std::string highlighted = selected_meal_name(figures, state.selected_meal);
    reread_changed_files(state, files);
    view_diary_day(state, files.diary);
    // Fetched only now because reading FORKPLAN again replaces state.plans; a plan held from
    // before could be gone or out of date. The figures follow from it and from the reread diary.
    const MealPlan& plan = plan_on(state.plans, state.viewed);
    figures = day_figures(plan, state.diary, state.viewed);
    const int meals = meal_count(figures);
    state.selected_meal = meal_index(figures, highlighted, state.selected_meal);
    // Arrow and paging keys are dealt with here and go straight to the next pass, so the switch on
    // letters sees plain keys only. The highlight stops at the first and last meal and does not
    // wrap.
    if (is_extended(key)) {
      switch (key_code(key)) {
        case scan::kUp: state.selected_meal = std::max(0, state.selected_meal - 1); break;
        case scan::kDown:
          state.selected_meal = std::min(std::max(0, meals - 1), state.selected_meal + 1);
          break;
        case scan::kPgUp: state.viewed = add_days(state.viewed, -1); break;
        case scan::kPgDn: state.viewed = add_days(state.viewed, 1); break;
        default: console.beep();
      }
      continue;
    }
    // An empty key becomes 0, which matches no case and ends in the beep.
    const char ch = key.empty() ? 0 : capital_key(key.front());
    const std::string meal = selected_meal_name(figures, state.selected_meal);
    const bool needs_meal =
        ch == kEnter || ch == 'L' || ch == 'C' || ch == 'F' || ch == 'G' || ch == 'N' || ch == 'A';
    // Today's readings and notes are taken now unless another time is typed.
    const std::string now =
        state.viewed == state.today ? time_of_day_text(clock.seconds_since_midnight()) : std::string();
    // Besides giving a reason, this protects the cases below that index figures.meals by the
    // selected meal: with an empty list there would be no such element.
    if (needs_meal && meal.empty()) {
      message = "The plan has no meals yet: E edits it.";
      continue;
    }
    switch (ch) {
      case kEsc: return Exit{0};
      case '[': state.viewed = add_days(state.viewed, -1); break;
      case ']': state.viewed = add_days(state.viewed, 1); break;
      case 'T': state.viewed = state.today; break;
      case kEnter:
        // The text handed back is shown on the next pass; an empty one leaves the row to the
        // waiting notes. Enter and F look up the meal in the fresh figures, not in those that were
        // drawn.
        message = enter_meal_foods(console, state, files, meal,
                                   figures.meals[static_cast<std::size_t>(state.selected_meal)].planned);
        break;
      case 'A': message = repeat_meal(console, state, files, meal); break;
      // Needs no meal and does not look at the viewed day: the last change is taken back even when
      // it was made on another day.
      case 'U': message = undo_last_change(state, files); break;
      case 'L': message = list_meal_foods(console, state, files, meal); break;
      case 'C': message = copy_meal(console, state, files, meal); break;
      case 'F':
        // Works from what is left of the meal's plan, where Enter is given the whole planned
        // amounts.
        message = offer_fitting_foods(console, state, files, meal,
                                      figures.meals[static_cast<std::size_t>(state.selected_meal)].left);
        break;
      case 'E':
        // FORKPLAN is written whole, so lines that could not be read would be lost by saving; the
        // editor stays shut until there are none.
        if (!state.plan_errors.empty()) {
          message = "FORKPLAN has lines that cannot be read: mend them in a text editor first.";
        } else {
          // The result is not needed: the next pass fetches the plan and works out the figures
          // again, whether or not a plan was written.
          edit_plan(console, state, files);
        }
        break;
      case 'P':
        // Its continued pages name the day and its columns again.
        if (print_lines(console, day_sheet_lines(plan, state.diary.entries, state.viewed), 1))
          state.notes.insert(state.notes.begin(), "The day sheet is printed.");
        break;
      case 'W':
        // state.diary holds the viewed day alone, so the span is read here. Both ends count, hence
        // the 1 - : with 7 days and the 10th viewed, the span starts on the 4th. All plans go
        // along, since the plan may change within it.
        if (print_lines(
                console,
                week_report_lines(
                    state.plans,
                    diary_days(state, add_days(state.viewed, 1 - kWeekReportDays), state.viewed).entries,
                    state.viewed)))
          state.notes.insert(state.notes.begin(), "The week report is printed.");
        break;
      case 'H': show_help(console); break;
      case 'V':
        // The review gets printing as a function, so its pages go through print_lines too, and it
        // learns from the result whether they were printed.
        show_glucose_review(console, state, [&](const std::vector<std::string>& lines) {
          return print_lines(console, lines);
        });
        break;
      case kTab:
        // Tab goes from the exchanges to the glucose, from the glucose back, and from the
        // nutrients to the glucose. This line must come before the next one, which clears the flag
        // it reads.
        state.glucose_view = !state.glucose_view || state.nutrients_view;
        state.nutrients_view = false;
        break;
      case 'S':
        // From the nutrients back to the exchanges, from any other view to them.
        state.glucose_view = false;
        state.nutrients_view = !state.nutrients_view;
        break;
      case 'G': message = enter_reading(console, state, files, meal, now); break;
      case 'N': message = enter_note(console, state, files, meal, now); break;
      case 'R':
        if (const std::optional<int> days = ask_record_days(console, state.viewed)) {
          // 14 days with the 20th viewed start on the 7th, both ends counted. The max keeps a
          // count below 1 from starting the span after its own end.
          const DiaryRead span =
              diary_days(state, add_days(state.viewed, 1 - std::max(*days, 1)), state.viewed);
          if (print_lines(console, care_record_lines(state.plans, span, state.viewed, *days)))
            state.notes.insert(state.notes.begin(), "The record of " + std::to_string(*days) +
                                                        (*days == 1 ? " day" : " days") + " is printed.");
        }
        break;
      default: console.beep();
    }
  }
}

}  // namespace forkwise
