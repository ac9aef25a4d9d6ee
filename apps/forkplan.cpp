// forkplan: the day's meal plan and the diary of what was eaten.

#include <cstring>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "diary/diary_csv.h"
#include "diary/diary_index_file.h"
#include "fooddb/food_base_name.h"
#include "fooddb/shipped_food_base.h"
#include "plan/plan_program.h"
#include "plan/plan_state.h"
#include "platform/clock.h"
#include "platform/companion_main.h"
#include "platform/program_folder.h"

namespace {

// Runs in one of two ways, chosen by the first argument. For a CSV, main parses the date bounds,
// reads the diary for the span asked for and writes it to standard output without taking the
// terminal; its messages go to standard error. Otherwise run_companion is given the start lambda,
// which reads the diary, the plan and the foods into one PlanState and returns the function that
// runs the day screen. Both ways fill a PlanState from the diary first and call keep_diary_index
// once the work is done.
constexpr forkwise::ProgramHelp kHelp{"forkplan", R"(
Keeps the day's meal plan and the diary of what was eaten, in the current
folder: FORKPLAN, the plan (one line a meal or snack, such as
"Breakfast: 2 bread, 1 fruit, 1 milk, 1 fat"), and FORKDIARY, one food
eaten a line. Foods are looked up in FORKBASE, as in a MEAL of forkwise.

The day screen shows each meal's planned, eaten and left exchanges, its
carbohydrate and its calories, and the day's totals. The cursor keys choose
a meal; PgUp, PgDn, [ and ] go to another day, T to today; Enter enters
foods eaten at the meal; L lists them to change or delete one; C copies a
meal of another day; F offers foods that fit what is left; E edits the
plan from today on (or the day its F sets; each day keeps the plan that
held on it); P prints the day, W the week; H explains the figures; Esc
ends. FORKPLAN, FORKDIARY and FORKBASE changed by another program are read
again at the next key.

G enters a glucose reading at the meal (before, after, fasting, bedtime,
night or other; its time; the value as the meter shows it, or HI, LO) and
N a note of the meal or the day; Tab shows the day's readings and notes;
R prints the record of a span of days for the care team; V shows the meal
and glucose review. FORKPLAN may set "glucose unit: mmol/L" (mg/dL
otherwise) and the care team's targets, "glucose before meals: 80-130"
and "glucose after meals: under 180". Forkwise never computes, suggests
or checks a dose of any medicine: a dose is kept only as typed in a note.

Options:
  --csv        write the diary, with each entry's exchanges, as CSV on
               standard output
  --glucose-csv
               write the glucose readings and notes as CSV on standard
               output: date, time, meal, kind, value and unit as typed,
               or the note's text
  --from DATE  with either CSV: only the days from DATE on (as 2026-12-31)
  --to DATE    with either CSV: only the days up to DATE
  --help       show this help and end
  --version    show the version and end

Environment:
  FORKWISE_PRINTER  where reports go instead of FORKPRN, as for forkwise

See forkplan(1).
)",
                                      "--csv | --glucose-csv [--from DATE] [--to DATE] | --help | --version"};

// What a CSV command line asks for; an absent date leaves that side of the span open, and both
// dates count as inside it.
struct CsvRequest {
  bool glucose = false;
  std::optional<forkwise::Date> from;
  std::optional<forkwise::Date> to;
};

// Looks at the first argument alone, so the CSV option must come before its dates: a leading
// --from is left to run_companion.
bool is_csv_option(int argc, char** argv) {
  return argc >= 2 && (std::strcmp(argv[1], "--csv") == 0 || std::strcmp(argv[1], "--glucose-csv") == 0);
}

// --csv or --glucose-csv and its dates; empty when the arguments ask for
// something else.
std::optional<CsvRequest> csv_request(int argc, char** argv, std::string* error) {
  if (!is_csv_option(argc, argv)) return std::nullopt;
  CsvRequest request;
  request.glucose = std::strcmp(argv[1], "--glucose-csv") == 0;
  // Each turn takes an option and its date, the second by the ++i below. With --csv --from
  // 2026-12-01 --to 2026-12-31, argc is 6: i is 2 and then 4, and the loop ends at 6.
  for (int i = 2; i < argc; ++i) {
    const std::string_view option = argv[i];
    // The test of i + 1 keeps argv[++i] inside the arguments. A lone --from at the end is told it
    // needs a date; other words are unexpected, --help among them.
    if ((option != "--from" && option != "--to") || i + 1 == argc) {
      *error = i + 1 == argc && (option == "--from" || option == "--to")
                   ? std::string(option) + " needs a date, as 2026-12-31"
                   : "unexpected argument '" + std::string(option) + "'";
      return std::nullopt;
    }
    const std::optional<forkwise::Date> date = forkwise::parse_date(argv[++i]);
    if (!date) {
      *error = "'" + std::string(argv[i]) + "' is not a date written as 2026-12-31";
      return std::nullopt;
    }
    // A reference, so that one check for repeats and one assignment serve both bounds.
    std::optional<forkwise::Date>& bound = option == "--from" ? request.from : request.to;
    if (bound) {
      *error = std::string(option) + " is given twice";
      return std::nullopt;
    }
    bound = date;
  }
  // Equal dates pass and ask for a single day.
  if (request.from && request.to && *request.from > *request.to) {
    *error = "--from " + forkwise::date_text(*request.from) + " is later than --to " +
             forkwise::date_text(*request.to) + ", so no day is between them";
    return std::nullopt;
  }
  return request;
}

// Gives main its exit code for a run that failed, 1; wrong arguments end with 2 instead.
int fail(const std::string& message) {
  std::cerr << "forkplan: " << message << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (is_csv_option(argc, argv)) {
    std::string argument_error;
    const std::optional<CsvRequest> csv = csv_request(argc, argv, &argument_error);
    if (!csv) {
      std::cerr << "forkplan: " << argument_error << "\nusage: forkplan [" << kHelp.options << "]\n";
      return 2;
    }
    forkwise::TextFile diary(forkwise::kDiaryName);
    forkwise::PlanState state;
    std::string error;
    // Covers the diary read alone, which comes before the first byte of CSV, so running out of
    // memory there leaves standard output empty.
    try {
      if (!forkwise::read_diary_file(state, diary, &error)) return fail(error);
    } catch (const std::bad_alloc&) {
      return fail("there is not enough memory to read FORKDIARY: nothing is written.");
    }
    // Only the days asked for are read, and their lines that cannot be read said.
    const forkwise::Date first = csv->from.value_or(forkwise::kFirstDiaryDay);
    // Without --to the span has no upper end; without --from it starts at kFirstDiaryDay.
    const forkwise::DiaryRead span =
        csv->to ? forkwise::diary_days(state, first, *csv->to) : forkwise::diary_from(state, first);
    // Standard error keeps these remarks out of a CSV that is redirected to a file.
    for (const std::string& note : state.notes) std::cerr << "forkplan: " << note << '\n';
    for (const forkwise::DiaryNote& note : span.skipped) std::cerr << "forkplan: " << note.text << '\n';
    if (csv->glucose) {
      forkwise::write_glucose_csv(std::cout, span, csv->from, csv->to);
    } else {
      // Each meal beside the plan of its own day, where there is a plan.
      forkwise::TextFile plan(forkwise::kPlanName);
      // Read for the diary CSV only: an unreadable FORKPLAN does not stop the glucose CSV. Single
      // bad lines are reported and the writing goes on.
      if (!forkwise::read_plan_file(state, plan, &error)) return fail(error);
      for (const forkwise::PlanLineError& line : state.plan_errors)
        std::cerr << "forkplan: line " << line.line << " of FORKPLAN is not used: " << line.reason << '\n';
      forkwise::write_diary_csv(std::cout, span.entries, csv->from, csv->to,
                                state.plan_found ? &state.plans : nullptr);
    }
    // Flushed first, so that a write held in the buffer fails before the test below and not after
    // success was returned.
    std::cout.flush();
    if (!std::cout) return fail("the CSV could not be written.");
    // Reached only when the CSV was written without a fault; the exit code does not depend on it.
    forkwise::keep_diary_index(state, diary);
    return 0;
  }

  const auto start = [](std::string_view) -> forkwise::ToolStart {
    // Shared, because the function returned below uses files, state and clock after this lambda
    // has ended.
    auto files = std::make_shared<forkwise::PlanFiles>(forkwise::PlanFiles{
        forkwise::TextFile(forkwise::kPlanName), forkwise::TextFile(forkwise::kDiaryName)});
    auto state = std::make_shared<forkwise::PlanState>();
    std::string error;
    std::shared_ptr<forkwise::Clock> clock = forkwise::make_system_clock();
    // Today's lines are the ones read first.
    state->today = state->viewed = clock->local_date();
    // What copies killed in a rewrite left beside the files goes first.
    files->diary.remove_leftovers();
    files->plan.remove_leftovers();
    // Read before the terminal is taken, so a fault is said on the shell's screen.
    if (!forkwise::read_diary_file(*state, files->diary, &error)) return forkwise::ToolFault{error};
    if (!forkwise::read_plan_file(*state, files->plan, &error)) return forkwise::ToolFault{error};
    // A folder without FORKBASE still has foods to enter: the shipped ones,
    // only read (forkwise makes the folder's own copy at its first start).
    files->shipped_food_base = forkwise::shipped_food_base(forkwise::program_folder());
    files->program_folder = forkwise::program_folder();
    // Must follow the two assignments above, since it gets the shipped foods' place through files.
    forkwise::read_foods(*state, *files);
    return [files, state, clock](forkwise::Console& console) {
      // Kept in a variable so that the index is seen to after the screen ends; an exception from
      // run_forkplan skips that step.
      const forkwise::Ending ending = forkwise::run_forkplan(console, *state, *files, *clock);
      forkwise::keep_diary_index(*state, files->diary);
      return ending;
    };
  };
  // The printer must never write into the foods, the plan or the diary (or its index).
  return forkwise::run_companion(argc, argv,
                                 {kHelp,
                                  {},
                                  {forkwise::kFoodBaseName, forkwise::kPlanName, forkwise::kDiaryName,
                                   std::string(forkwise::kDiaryName) + forkwise::kDiaryIndexSuffix},
                                  start});
}
