// forkplan driven by scripted keys over its files in a folder of their own.
#include "plan/plan_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "diary/day_figures.h"
#include "diary/exchange_lists.h"
#include "nutrition/evaluation.h"
#include "screens/food_list.h"
#include "support/dialogue.h"
#include "support/failing_files.h"
#include "support/food_base.h"
#include "support/golden.h"
#include "support/scripted.h"
#include "support/temp_folder.h"
#include "text/number_format.h"

namespace forkwise {
namespace {

using testing::food_record;
using testing::until_waiting;

const Key kDown = extended_key(scan::kDown);
const Key kPgUp = extended_key(scan::kPgUp);
const Key kPgDn = extended_key(scan::kPgDn);
const Key kEscKey = plain_key(kEsc);
const Key kTab1 = plain_key(kTab);

// Foods of every rule that matters: a bread whose protein lowers the meat,
// a milk limited by its protein, a vegetable, a fruit, a meat.
FoodTable fixture_table() {
  FoodTable table;
  for (const auto& food : {
           testing::TestFood{"bread", "1 sl", "1", "70", "2", "15", "1"},
           testing::TestFood{"whole milk", "1 cup", "4", "150", "8", "11", "8"},
           testing::TestFood{"broccoli", ".5 c", "5", "25", "2", "5", "0"},
           testing::TestFood{"apple", "1 sm", "6", "60", "0", "15", "0"},
           testing::TestFood{"chicken", "1 oz", "2", "47", "9", "0", "1"},
           testing::TestFood{"fruit yogurt", "1 cup", "4", "140", "8", "27", "0"},
       }) {
    // A food taken from this table carries its name padded to 15 characters, so the tests compare
    // diary names with their trailing blanks.
    table.add_record(food_record(food));
  }
  return table;
}

// The day screen gives each meal two rows, which puts Breakfast in row 3 and Lunch in row 5. The
// line starting with # must survive when the plan is written again.
constexpr std::string_view kPlan =
    "# my plan\n"
    "Breakfast: 2 bread, 1 milk, 1 fruit\n"
    "Lunch: 2 bread, 2 meat, 1 fat, 2 vegetable, 1 fruit\n";

class PlanProgramTest : public ::testing::Test, protected testing::TempFolder {
 protected:
  PlanProgramTest() : TempFolder("plan_program") {}

  // Reads the files as the program's start does.
  void start(std::string_view plan = kPlan, std::string_view diary = {}) {
    if (!plan.empty()) write(std::string(plan), "FORKPLAN");
    if (!diary.empty()) write(std::string(diary), "FORKDIARY");
    std::string error;
    state.today = state.viewed = s.clock.date;
    ASSERT_TRUE(read_plan_file(state, files.plan, &error)) << error;
    ASSERT_TRUE(read_diary_file(state, files.diary, &error)) << error;
    state.food_table = fixture_table();
  }
  std::optional<Ending> run() {
    return until_waiting([&] { return run_forkplan(s.console, state, files, s.clock); });
  }
  const Screen& screen() const { return s.console.screen(); }

  ScriptedConsole s;
  PlanFiles files{TextFile(path("FORKPLAN")),
                  TextFile(path("FORKDIARY")),
                  TextFile(path("FORKBASE")),
                  {},
                  NutrientsFile(path("FORKNUTR"))};
  PlanState state;
};

// On the plan screen the second meal renamed (and its meat changed where
// given, the other amounts kept), then W.
void rename_second_meal(ScriptedConsole& s, std::string_view name, std::string_view meat = "") {
  s.keys({plain_key('e'), kDown}).enter().type(name).enter();
  for (const std::string_view amount : {std::string_view(), meat, {}, {}, {}, {}}) s.type(amount).enter();
  s.keys({plain_key('w')});
}

// A day of the diary against the plan that held on it.
DayFigures figures_on(const PlanState& state, Date date) {
  return day_figures(plan_on(state.plans, date), diary_days(state, date, date).entries, date);
}

// The foods of a meal typed as in a MEAL: Enter opens the entry of the
// highlighted meal, "done" ends it.
void type_foods(ScriptedConsole& s, const std::vector<std::pair<std::string, std::string>>& foods) {
  // In forkplan the caller must have opened the meal's entry already; enter_food_list takes the
  // same keys with nothing before them.
  for (const auto& [name, quantity] : foods) s.type(name).enter().type(quantity).enter();
  s.type("done").enter();
}

// Bread adds -1.5/7 meat and the milk's spare protein about 0.67/7, so the meat sum is negative
// and finishes as 0. The calories are 105 + 150 + 50 + 30 = 335.
const std::vector<std::pair<std::string, std::string>> kBreakfast = {
    {"bread", "1.5"}, {"whole milk", "1"}, {"broccoli", "2"}, {"apple", ".5"}};

// Each food entered keeps its further nutrients per unit as they are then,
// so a later change of FORKNUTR never rewrites the past; a food that knows
// none gets the old line.
TEST_F(PlanProgramTest, AFoodEnteredKeepsItsFurtherNutrientsOnItsLine) {
  write("forkwise nutrients 1\nbread\t1 sl\t1.2\t2\t0.2\t170\t40\t0\napple\t1 lg\t5\t\t\t\t\t\n", "FORKNUTR");
  start();
  s.enter();
  type_foods(s, {{"bread", "2"}, {"apple", "1"}});
  ASSERT_FALSE(run());
  write("forkwise nutrients 1\nbread\t1 sl\t9\t9\t9\t9\t9\t9\n", "FORKNUTR");
  const std::string diary = contents("FORKDIARY");
  EXPECT_NE(diary.find("\tbread\t1 sl\t2\t1\t70\t2\t15\t1\t1.2\t2\t0.2\t170\t40\t0\n"), std::string::npos)
      << diary;
  // The apple of the file is of another unit: this one knows nothing.
  EXPECT_NE(diary.find("\tapple\t1 sm\t1\t6\t60\t0\t15\t0\n"), std::string::npos) << diary;
  ASSERT_EQ(state.diary.entries.size(), 2u);
  EXPECT_EQ(state.diary.entries[0].extras.texts[kSodium], "170");
}

// S shows each meal's and the day's further nutrients from the diary's own
// lines, against the plan's targets: a total that lacks foods says how many,
// an old line knows none, a target that those foods could tip is not known.
TEST_F(PlanProgramTest, TheNutrientsViewShowsTheMealsAndTheDayAgainstThePlansTargets) {
  start(std::string(kPlan) + "sodium: under 2300 mg\nfibre: at least 25 g\nsaturated fat: under 10%\n",
        "2026-12-20\tBreakfast\tbread\t1 sl\t2\t1\t70\t2\t15\t1\t1.2\t2\t0.2\t170\t40\t0\n"
        "2026-12-20\tBreakfast\twhole milk\t1 cup\t1\t4\t150\t8\t11\t8\t0\t12\t4.6\t105\t322\t24\n"
        "2026-12-20\tLunch\tchicken\t1 oz\t4\t2\t47\t9\t0\t1\n"
        "2026-12-20\tLunch\tapple\t1 sm\t1\t6\t60\t0\t15\t0\t3.6\t15.5\t\t1.5\t159\t0\n");
  s.keys({"s"});
  ASSERT_FALSE(run());
  EXPECT_TRUE(testing::matches_golden(screen(), "plan_nutrients_day.txt"));

  // Tab goes on to the readings, S from there back to the nutrients, and
  // S again to the exchanges.
  s.keys({kTab1, "s", "s"});
  ASSERT_FALSE(run());
  EXPECT_EQ(screen_row(screen(), 2).substr(0, 20), " MEAL          BREAD");
}

TEST_F(PlanProgramTest, AMealShowsExactlyWhatAMealOfForkwiseShowsOfTheSameFoods) {
  start();
  s.enter();
  type_foods(s, kBreakfast);
  ASSERT_FALSE(run());
  EXPECT_TRUE(testing::matches_golden(screen(), "plan_day.txt"));

  // The same foods in a MEAL of forkwise.
  ScriptedConsole meal;
  type_foods(meal, kBreakfast);
  const Evaluation typed = enter_food_list(meal.console, fixture_table(), EvaluationMode::kMeal);
  const Totals totals = totals_of(typed.work_file.entries);

  // Read back from the diary, as a later start reads it.
  PlanState again;
  std::string error;
  ASSERT_TRUE(read_plan_file(again, files.plan, &error));
  ASSERT_TRUE(read_diary_file(again, files.diary, &error));
  ASSERT_TRUE(again.notes.empty());
  const DayFigures day = figures_on(again, s.clock.date);
  const MealFigures& breakfast = day.meals.at(0);
  EXPECT_EQ(breakfast.food_count, 4);
  for (int list = 0; list < kListCount; ++list) {
    EXPECT_EQ(format_using("###.#", list_amount(breakfast.eaten, list)),
              format_using("###.#", list_amount(totals.exchanges, list)))
        << list;
    EXPECT_EQ(list_amount(day.day.eaten, list), list_amount(breakfast.eaten, list));
    EXPECT_EQ(list_amount(breakfast.left, list),
              list_amount(breakfast.planned, list) - list_amount(breakfast.eaten, list));
  }
  EXPECT_EQ(format_using("#####", breakfast.nutrients.calories),
            format_using("#####", totals.nutrients.calories));
  EXPECT_EQ(format_using("#####", breakfast.nutrients.carbohydrate),
            format_using("#####", totals.nutrients.carbohydrate));
}

// Searching backwards from position 0 can only match at the very start, so this tests a prefix
// without scanning the text. It serves for rows whose columns further right do not matter to the
// test.
bool starts_with(const std::string& text, std::string_view start) { return text.rfind(start, 0) == 0; }

// As in a MEAL: a name not found opens the suggestions, the one taken asks
// its quantity, a minus takes a food back out, and the name not found is no
// food of the diary.
TEST_F(PlanProgramTest, ANameNotFoundIsPickedFromTheSuggestionsAsInAMeal) {
  start();
  // The misspelling is wanted: it matches no food exactly and so brings up the message and the
  // suggestions.
  s.enter().type("brocoli").enter();
  ASSERT_FALSE(run());
  EXPECT_NE(screen_text(screen()).find("I did not find that"), std::string::npos);
  // The second run needs the entry opened and the name typed anew. Bread heads the suggestions,
  // hence the one kDown to reach broccoli.
  s.enter().type("brocoli").enter().keys({kDown}).enter().type("2").enter();  // bread, then broccoli
  s.type("apple").enter().type("-1").enter();
  s.type("done").enter();
  ASSERT_FALSE(run());
  ASSERT_EQ(state.diary.entries.size(), 2u);
  EXPECT_EQ(state.diary.entries[0].food.name, "broccoli       ");
  EXPECT_EQ(state.diary.entries[0].food.quantity_text, "2");
  // Taking a food out is an entry of its own with a negative quantity, not a change to an earlier
  // one.
  EXPECT_EQ(state.diary.entries[1].food.quantity_text, "-1");
  EXPECT_TRUE(starts_with(screen_row(screen(), 3), "\u25BABreakfast     0.0/2")) << screen_row(screen(), 3);
}

// The diary is read a day at a time: a line that cannot be read is said
// when its day is shown, one that names no day at the start.
TEST_F(PlanProgramTest, ALineThatCannotBeReadIsSaidWithItsDay) {
  start(kPlan, "no date here\n" + date_text(add_days(s.clock.date, -1)) + "\tBreakfast\tbread\n");
  ASSERT_FALSE(run());
  EXPECT_EQ(screen_row(screen(), 23), "Line 1 of FORKDIARY is skipped: it has 1 fields, not 10.");
  s.keys({plain_key('[')});
  ASSERT_FALSE(run());
  EXPECT_EQ(screen_row(screen(), 23), "Line 2 of FORKDIARY is skipped: it has 3 fields, not 10.");
}

// A terminal lost in the middle of a meal's entry loses none of the foods
// whose quantity was taken: each is in the diary at once.
TEST_F(PlanProgramTest, EachFoodIsInTheDiaryTheMomentItsQuantityIsTaken) {
  start();
  s.enter().type("bread").enter().type("2").enter().type("apple").enter().type("1").enter();
  ASSERT_FALSE(run());  // still asking for the next food's name
  PlanState again;
  std::string error;
  ASSERT_TRUE(read_diary_file(again, files.diary, &error));
  ASSERT_EQ(whole_diary(again).entries.size(), 2u);
  EXPECT_EQ(whole_diary(again).entries[1].food.name, "apple          ");
  EXPECT_EQ(whole_diary(again).entries[1].meal, "Breakfast");
}

TEST_F(PlanProgramTest, OtherDaysAreTheirOwnAndAMealIsCopiedFromOne) {
  start();
  s.keys({kDown}).enter();  // lunch of today
  type_foods(s, {{"chicken", "2"}, {"bread", "2"}});
  s.keys({kPgDn, plain_key('C')}).enter();  // today's lunch copied into tomorrow's
  ASSERT_FALSE(run());
  EXPECT_TRUE(starts_with(screen_row(screen(), 1), "FORKPLAN  Monday 21 December 2026"));
  EXPECT_TRUE(starts_with(screen_row(screen(), 5), "\u25BALunch         2.0/2   2.3/2"))
      << screen_row(screen(), 5);
  EXPECT_TRUE(starts_with(screen_row(screen(), 3), " Breakfast     0.0/2   0.0/0"));
  const DayFigures tomorrow = figures_on(state, add_days(s.clock.date, 1));
  const DayFigures today = figures_on(state, s.clock.date);
  EXPECT_EQ(tomorrow.meals.at(1).food_count, 2);
  EXPECT_EQ(tomorrow.meals.at(1).eaten.meat, today.meals.at(1).eaten.meat);
  EXPECT_EQ(tomorrow.meals.at(0).food_count, 0);
  EXPECT_EQ(today.meals.at(1).food_count, 2) << "the day copied from keeps its foods";

  s.keys({kPgUp, kPgUp, plain_key('t')});
  ASSERT_FALSE(run());
  EXPECT_NE(screen_row(screen(), 1).find("TODAY"), std::string::npos);
}

TEST_F(PlanProgramTest, TheMealsToCopyNameTheirDaysInFull) {
  // The tab-separated fields are date, meal, food, unit, quantity, group, calories, protein,
  // carbohydrate and fat. Two slices of 70 make the 140 that the copy list shows.
  start(kPlan, "2026-12-16\tLunch\tbread\t1 sl\t2\t1\t70\t2\t15\t1\n");
  s.keys({kDown, plain_key('c')});
  ASSERT_FALSE(run());
  EXPECT_EQ(screen_row(screen(), 4), "Wednesday 16 December 2026  Lunch            1    140");
  // The first run only looked at the list; this one opens it again and takes the highlighted row
  // with Enter.
  s.keys({kDown, plain_key('c')}).enter();
  ASSERT_FALSE(run());
  EXPECT_TRUE(starts_with(screen_row(screen(), 5), "\u25BALunch         2.0/2")) << screen_row(screen(), 5);
}

// A meal the diary names beside a plan of eight (one renamed since) is
// reached as the others: the rows follow the selection.
TEST_F(PlanProgramTest, AMealBeyondAFullPlanIsShownAndReached) {
  std::string plan;
  for (int meal = 1; meal <= MealPlan::kMaxMeals; ++meal)
    plan += "Meal " + std::to_string(meal) + ": 1 bread\n";
  // Brunch is not in the plan, so it comes after the planned meals and shows 2.0 eaten of 0
  // planned.
  start(plan, "2026-12-20\tBrunch\tbread\t1 sl\t2\t1\t70\t2\t15\t1\n");
  ASSERT_FALSE(run());
  EXPECT_TRUE(starts_with(screen_row(screen(), 18), "\u25BC")) << "more meals below";
  // From the first meal, kMaxMeals steps down end one place past the planned meals. The view has
  // then moved by one meal, which leaves Meal 2 at the top.
  for (int down = 0; down < MealPlan::kMaxMeals; ++down) s.keys({kDown});
  ASSERT_FALSE(run());
  EXPECT_TRUE(starts_with(screen_row(screen(), 17), "\u25BABrunch        2.0/0")) << screen_row(screen(), 17);
  EXPECT_TRUE(starts_with(screen_row(screen(), 4), "\u25B2")) << "more meals above";
  EXPECT_TRUE(starts_with(screen_row(screen(), 3), " Meal 2"));
  // The highlight starts at the first meal again in a new run, so the steps are repeated before L
  // opens the foods of the selected meal.
  for (int down = 0; down < MealPlan::kMaxMeals; ++down) s.keys({kDown});
  s.keys({plain_key('L')});
  ASSERT_FALSE(run());
  EXPECT_TRUE(starts_with(screen_row(screen(), 1), "FOODS OF  Brunch")) << screen_row(screen(), 1);
}

TEST_F(PlanProgramTest, AFoodOfAMealIsChangedOrDeletedAndTheOldDiaryKept) {
  start();
  s.enter();
  type_foods(s, {{"bread", "2"}, {"apple", "1"}});
  s.keys({plain_key('L')});
  ASSERT_FALSE(run());
  // Each column's title stands over its figures.
  EXPECT_EQ(screen_row(screen(), 3),
            "   QTY UNIT  FOOD             KCAL BREAD  MEAT   FAT  MILK  VEG. FRUIT");
  EXPECT_EQ(screen_row(screen(), 4),
            "     2 1 sl  bread             140   2.0  -0.3   0.3   0.0   0.0   0.0");
  s.keys({plain_key('L')}).enter().type("3").enter();  // bread: 3 slices
  s.keys({kDown, plain_key('d')});
  ASSERT_FALSE(run());
  EXPECT_EQ(screen_row(screen(), 23), "Delete apple from this meal?  Y/N");
  s.keys({plain_key('L'), kDown, plain_key('d'), plain_key('y'), kEscKey});
  ASSERT_FALSE(run());
  const DayFigures today = figures_on(state, s.clock.date);
  ASSERT_EQ(today.meals.at(0).food_count, 1);
  EXPECT_EQ(state.diary.entries.at(0).food.quantity_text, "3");
  EXPECT_EQ(contents("FORKDIARY").find("apple"), std::string::npos);
  EXPECT_NE(contents("FORKDIARY.BAK").find("apple"), std::string::npos);
}

// A key typed before a question or a list that writes is shown (here at
// once after the key that opens it) answers nothing: the question or the
// list waits, and the diary and the plan are as they were.
TEST_F(PlanProgramTest, KeysTypedAheadNeverAnswerWhatLeavesOrDiscardsWork) {
  struct Case {
    const char* what;
    std::vector<Key> keys;  // after a breakfast of bread
    std::string typed_ahead;
    int row;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"delete a food", {plain_key('L'), plain_key('d')}, "y", 23, "Delete bread from this meal?  Y/N"},
      {"take a meal out",
       {plain_key('e'), plain_key('d')},
       "y",
       23,
       "Breakfast has 1 food from 2026-12-20 on, left unplanned. Take it out?  Y/N"},
      {"leave the changed plan",
       {plain_key('e'), plain_key('>'), kEscKey},
       "y",
       23,
       "Leave without writing the changes?  Y/N"},
      {"copy a meal",
       {plain_key('c')},
       "\r",
       24,
       "\u2191\u2193 MEAL   Enter COPY ITS FOODS INTO THIS MEAL   Esc BACK"},
      {"add a food that fits",
       {plain_key('f')},
       "\r",
       24,
       "\u2191\u2193 FOOD   Enter ADD IT TO THIS MEAL   Esc BACK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedConsole console;
    PlanState fresh;
    std::string error;
    write(std::string(kPlan), "FORKPLAN");
    write(
        "2026-12-16\tBreakfast\tbread\t1 sl\t2\t1\t70\t2\t15\t1\n"
        "2026-12-20\tBreakfast\tbread\t1 sl\t2\t1\t70\t2\t15\t1\n",
        "FORKDIARY");
    ASSERT_TRUE(read_plan_file(fresh, files.plan, &error)) << error;
    ASSERT_TRUE(read_diary_file(fresh, files.diary, &error)) << error;
    fresh.food_table = fixture_table();
    const std::string diary = contents("FORKDIARY");
    for (const Key& key : c.keys) console.keys({key});
    console.type_after(std::chrono::milliseconds(0), c.typed_ahead);
    ASSERT_FALSE(until_waiting([&] { return run_forkplan(console.console, fresh, files, console.clock); }));
    EXPECT_EQ(console.terminal.keys_left(), 0u);
    EXPECT_EQ(screen_row(console.console.screen(), c.row), c.shown);
    EXPECT_EQ(contents("FORKDIARY"), diary);
    EXPECT_EQ(contents("FORKPLAN"), kPlan);
    EXPECT_EQ(plan_on(fresh.plans, s.clock.date).meals.size(), 2u);
  }
}

// A pair that fills both lists left comes first, on two rows joined by +;
// Enter on either adds both. The person's own foods come before it.
TEST_F(PlanProgramTest, TheFoodsThatFitWhatIsLeftComeFirstAndOneIsAdded) {
  start("Snack: 2 fruit, 1 bread\n");
  s.keys({plain_key('f')});
  ASSERT_FALSE(run());
  EXPECT_TRUE(starts_with(screen_row(screen(), 4), "     1 1 sl  bread")) << screen_row(screen(), 4);
  EXPECT_TRUE(starts_with(screen_row(screen(), 5), "+    2 1 sm  apple")) << screen_row(screen(), 5);
  EXPECT_EQ(screen_row(screen(), 2), "LEFT OF THE MEAL: 1.0 BREAD, 2.0 FRUIT");
  EXPECT_EQ(screen_row(screen(), 23),
            "Two rows joined by + are a pair that fills two lists: Enter adds both.");
  s.keys({plain_key('f'), kDown}).enter();
  ASSERT_FALSE(run());
  const DayFigures today = figures_on(state, s.clock.date);
  EXPECT_EQ(today.meals.at(0).food_count, 2);
  EXPECT_EQ(state.diary.entries.at(1).food.name, "apple          ");
  EXPECT_EQ(state.diary.entries.at(1).food.quantity_text, "2");
  EXPECT_EQ(today.meals.at(0).left.bread, 0.0f);
  EXPECT_EQ(today.meals.at(0).left.fruit, 0.0f);

  // Now the apple is one's own: it is offered before any pair.
  s.keys({kPgDn, plain_key('f')});
  ASSERT_FALSE(run());
  EXPECT_TRUE(starts_with(screen_row(screen(), 4), "     2 1 sm  apple")) << screen_row(screen(), 4);
}

// A food of no quantity adds nothing: Enter alone or 0 at "How many-" puts
// no line in the diary and is not counted as added; a minus still takes a
// food back out. A quantity changed to 0 in L is refused.
TEST_F(PlanProgramTest, AFoodOfNoQuantityIsNotWritten) {
  for (const char* none : {"", "0", ".0"}) {
    SCOPED_TRACE(std::string("quantity '") + none + "'");
    ScriptedConsole console;
    PlanState fresh;
    std::string error;
    write(std::string(kPlan), "FORKPLAN");
    write("", "FORKDIARY");
    ASSERT_TRUE(read_plan_file(fresh, files.plan, &error)) << error;
    ASSERT_TRUE(read_diary_file(fresh, files.diary, &error)) << error;
    fresh.food_table = fixture_table();
    console.enter().type("bread").enter().type(none).enter();
    ASSERT_FALSE(until_waiting([&] { return run_forkplan(console.console, fresh, files, console.clock); }));
    EXPECT_EQ(screen_row(console.console.screen(), 22), "bread is not written: it has no quantity.");
    console.enter().type("apple").enter().type("-1").enter().type("done").enter();
    ASSERT_FALSE(until_waiting([&] { return run_forkplan(console.console, fresh, files, console.clock); }));
    ASSERT_EQ(whole_diary(fresh).entries.size(), 1u);
    EXPECT_EQ(whole_diary(fresh).entries[0].food.name, "apple          ");
    EXPECT_EQ(screen_row(console.console.screen(), 23), "1 food added.");
  }
  const std::string diary = "2026-12-20\tBreakfast\tbread\t1 sl\t2\t1\t70\t2\t15\t1\n";
  start(kPlan, diary);
  s.keys({plain_key('L')}).enter().type("0").enter();
  ASSERT_FALSE(run());
  EXPECT_EQ(screen_row(screen(), 23), "How many- 1 sl  (Enter alone keeps 2)?") << "0 is asked again";
  EXPECT_EQ(contents("FORKDIARY"), diary);
}

// The write that makes FORKDIARY goes through though its folder could not
// be flushed: the screen says so among its notes instead of taking it for a
// plain success.
TEST_F(PlanProgramTest, ADiaryMadeWhoseFolderCouldNotBeFlushedSaysSo) {
  const struct {
    const char* what;
    std::function<void(ScriptedConsole&)> keys;
  } cases[] = {
      {"a food",
       [](ScriptedConsole& c) { c.enter().type("bread").enter().type("1").enter().type("done").enter(); }},
      {"a reading",
       [](ScriptedConsole& c) {
         c.keys({plain_key('g'), plain_key('1')}).enter().type("120").enter();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(path("FORKDIARY"));
    start();
    testing::FailingFileSystem diary_files;
    diary_files.fail(testing::FileCall::kSync, EIO, 1);  // the folder's, once the file is made
    PlanFiles mine{TextFile(path("FORKPLAN")),
                   TextFile(path("FORKDIARY"), &diary_files),
                   TextFile(path("FORKBASE")),
                   {},
                   NutrientsFile(path("FORKNUTR"))};
    c.keys(s);
    ASSERT_FALSE(until_waiting([&] { return run_forkplan(s.console, state, mine, s.clock); }));
    EXPECT_TRUE(diary_files.failed_one());
    EXPECT_EQ(whole_diary(state).entries.size() + whole_diary(state).readings.size(), 1u);
    EXPECT_NE(std::find(state.notes.begin(), state.notes.end(),
                        "FORKDIARY was written, but its folder could not be flushed: Input/output error."),
              state.notes.end());
    state = PlanState{};  // its diary is open through diary_files
  }
}

// A FORKBASE edited by hand may give a food values no food has ("9E99"
// calories read as the largest float): FORKDIARY could not read its line
// back, so it is not written, and says why.
TEST_F(PlanProgramTest, AFoodWhoseLineCouldNotBeReadBackIsNotWritten) {
  start(kPlan, "");
  state.food_table.add_record(food_record({"odd bread", "1 sl", "1", "9E99", "2", "15", "1"}));
  s.enter().type("odd bread").enter().type("1").enter();
  ASSERT_FALSE(run());
  EXPECT_EQ(screen_row(screen(), 22),
            "odd bread is not written: its values per unit are not all numbers up to 9999.");
  EXPECT_EQ(contents("FORKDIARY").find("odd bread"), std::string::npos);
}

// While a meal's foods are typed, each quantity is shown in the food's own
// terms (the unit's pieces or cups, calories, exchanges) and what is left
// of the meal stays on the screen.
TEST_F(PlanProgramTest, EachQuantityIsShownInTheFoodsOwnTermsAndTheMealsLeftStaysInSight) {
  start();
  state.food_table.add_record(food_record({"crackers", "5 ea", "1", "63", "1", "10", "2"}));
  state.food_table.add_record(food_record({"popcorn", "3 cup", "1", "93", "3", "19", "1"}));
  s.enter();
  ASSERT_FALSE(run());
  EXPECT_EQ(screen_row(screen(), 24), "Breakfast LEFT: 2.0 BREAD 1.0 MILK 1.0 FRUIT");
  s.enter().type("crackers").enter().type("4").enter();
  ASSERT_FALSE(run());
  EXPECT_EQ(screen_row(screen(), 22), "crackers: 4 x 5 ea = 20 ea, 252 kcal, 2.7 BREAD -0.6 MEAT 1.5 FAT");
  EXPECT_EQ(screen_row(screen(), 24), "Breakfast LEFT: +0.7 BREAD +1.5 FAT 1.0 MILK 1.0 FRUIT");
  reread_diary(state, files.diary);  // as the entry's end does: the script left it in the middle
  s.enter().type("popcorn").enter();
  ASSERT_FALSE(run());
  EXPECT_NE(screen_row(screen(), 18).find("How many- 3 cup"), std::string::npos) << screen_row(screen(), 18);
  EXPECT_EQ(screen_row(screen(), 24), "Breakfast LEFT: +0.7 BREAD +1.5 FAT 1.0 MILK 1.0 FRUIT");
  s.enter().type("popcorn").enter().type("3").enter();
  ASSERT_FALSE(run());
  EXPECT_EQ(screen_row(screen(), 22).substr(0, 38), "popcorn: 3 x 3 cup = 9 cup, 279 kcal, ");
}

// A is the meal as it was eaten the last day before that has it; copying a
// meal into one that holds its foods already asks first; U takes back the
// last change, whatever it was.
TEST_F(PlanProgramTest, TheUsualMealIsOneKeyAndTheLastChangeIsTakenBack) {
  start(kPlan,
        "2026-12-17\tBreakfast\tbread\t1 sl\t1\t1\t70\t2\t15\t1\n"
        "2026-12-18\tBreakfast\tapple\t1 sm\t1\t6\t60\t0\t15\t0\n"
        "2026-12-18\tBreakfast\tbread\t1 sl\t2\t1\t70\t2\t15\t1\n"
        "2026-12-18\tLunch\tchicken\t1 oz\t2\t2\t47\t9\t0\t1\n");
  const std::string diary = contents("FORKDIARY");
  s.keys({plain_key('a')});
  ASSERT_FALSE(run());
  std::vector<const DiaryEntry*> today = meal_entries(state.diary.entries, s.clock.date, "Breakfast");
  ASSERT_EQ(today.size(), 2u) << "the breakfast of the 18th, the last one eaten";
  EXPECT_EQ(today[0]->food.name, "apple          ");
  EXPECT_EQ(screen_row(screen(), 23), "2 foods added.");

  s.keys({plain_key('a')});
  ASSERT_FALSE(run());
  EXPECT_EQ(screen_row(screen(), 23), "Breakfast holds these foods already. Copy them again?  Y/N");
  s.keys({plain_key('n')});
  ASSERT_FALSE(run());
  EXPECT_EQ(meal_entries(state.diary.entries, s.clock.date, "Breakfast").size(), 2u);

  s.keys({plain_key('u')});
  ASSERT_FALSE(run());
  EXPECT_EQ(contents("FORKDIARY"), diary);
  EXPECT_EQ(screen_row(screen(), 23).substr(0, 30), "Taken back: the copy of Breakf");
  s.keys({plain_key('u')});
  ASSERT_FALSE(run());
  EXPECT_EQ(screen_row(screen(), 23).substr(0, 45), "There is no change of the diary to take back.");

  // A delete taken back puts the food back in its place.
  s.keys({kPgUp, kPgUp, plain_key('l'), plain_key('d'), plain_key('y'), kEscKey});
  ASSERT_FALSE(run());
  EXPECT_EQ(contents("FORKDIARY").find("apple"), std::string::npos);
  s.keys({plain_key('u')});
  ASSERT_FALSE(run());
  EXPECT_EQ(contents("FORKDIARY"), diary);

  // Foods typed, taken back together, while a line another window added
  // after them stays.
  s.keys({plain_key('t')}).enter();
  type_foods(s, {{"bread", "1"}, {"apple", "1"}});
  ASSERT_FALSE(run());
  const std::string other = "2026-12-20\tLunch\tapple\t1 sm\t1\t6\t60\t0\t15\t0\n";
  ASSERT_TRUE(files.diary.append(other, diary_header_line()).ok);
  s.keys({plain_key('u')});
  ASSERT_FALSE(run());
  EXPECT_EQ(contents("FORKDIARY"), diary + other);

  // A diary another program changed in the middle is never written over to
  // take a change back.
  s.keys({plain_key('a')});
  ASSERT_FALSE(run());
  const std::string edited = "2026-12-19\tLunch\tapple\t1 sm\t1\t6\t60\t0\t15\t0\n";
  write(edited, "FORKDIARY");
  s.keys({plain_key('u')});
  ASSERT_FALSE(run());
  EXPECT_EQ(contents("FORKDIARY"), edited);
  EXPECT_EQ(screen_row(screen(), 23), "FORKDIARY was changed elsewhere since: nothing is taken back.");
}

// C offers the other days' meals, the latest day first and each day's meals
// in the plan's order, a page at a time.
TEST_F(PlanProgramTest, TheMealsToCopyComeByDayThenInThePlansOrder) {
  std::string diary;
  for (int day = 1; day <= 12; ++day) {
    const std::string date = "2026-12-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
    diary += date + "\tapero\tapple\t1 sm\t1\t6\t60\t0\t15\t0\n";
    diary += date + "\tLunch\tbread\t1 sl\t1\t1\t70\t2\t15\t1\n";
    diary += date + "\tBreakfast\tbread\t1 sl\t1\t1\t70\t2\t15\t1\n";
  }
  start(kPlan, diary);
  s.keys({plain_key('c')});
  ASSERT_FALSE(run());
  EXPECT_TRUE(starts_with(screen_row(screen(), 4), "Saturday 12 December 2026   Breakfast"))
      << screen_row(screen(), 4);
  EXPECT_TRUE(starts_with(screen_row(screen(), 5), "Saturday 12 December 2026   Lunch"));
  EXPECT_TRUE(starts_with(screen_row(screen(), 6), "Saturday 12 December 2026   apero"));
  EXPECT_TRUE(starts_with(screen_row(screen(), 7), "Friday 11 December 2026     Breakfast"));
  EXPECT_EQ(screen_row(screen(), 22), "page 1 of 2");
}

// A clock whose day turns at midnight once the program has started.
class MidnightClock : public VirtualClock {
 public:
  std::chrono::year_month_day local_date() override { return calls_++ == 0 ? date : add_days(date, 1); }

 private:
  int calls_ = 0;
};

// Guards of the day screen, each with the fault it keeps out.
TEST_F(PlanProgramTest, TheDayScreenKeepsTodayTheNotesAndTheCopiesRight) {
  // T after midnight goes to the new today, not to the day the program started.
  {
    start();
    MidnightClock clock;
    s.keys({plain_key('t')});
    ASSERT_FALSE(until_waiting([&] { return run_forkplan(s.console, state, files, clock); }));
    EXPECT_TRUE(starts_with(screen_row(screen(), 1), "FORKPLAN  Monday 21 December 2026"))
        << screen_row(screen(), 1);
  }
  // A note is shown until the next key, and a diary read again says its
  // skipped lines once, never once more for every read.
  {
    start(kPlan, "2026-12-20\tBreakfast\tbread\n");
    ASSERT_EQ(state.notes.size(), 1u);
    reread_diary(state, files.diary);
    reread_diary(state, files.diary);
    EXPECT_EQ(state.notes.size(), 1u);
    ASSERT_FALSE(run());
    EXPECT_EQ(screen_row(screen(), 23), "Line 1 of FORKDIARY is skipped: it has 3 fields, not 10.");
    s.keys({kDown});
    ASSERT_FALSE(run());
    EXPECT_EQ(screen_row(screen(), 23), "");
  }
  // C never offers the day being viewed: its meal copied into itself would double.
  {
    start(kPlan, "2026-12-20\tBreakfast\tbread\t1 sl\t2\t1\t70\t2\t15\t1\n");
    s.keys({plain_key('c')});
    ASSERT_FALSE(run());
    EXPECT_EQ(screen_row(screen(), 23), "No other day has foods in the diary yet.");
  }
}

// What is left counts from 0.05, which the screens show as 0.1: 0.04 is
// nothing left, never a "0.0 BREAD" to fit.
TEST_F(PlanProgramTest, FOffersFoodsOnlyForWhatIsLeftAsShown) {
  start("Snack: 0.04 bread\nTea: 0.05 bread\n");
  s.keys({plain_key('f')});
  ASSERT_FALSE(run());
  EXPECT_EQ(screen_row(screen(), 23), "Nothing is left of this meal's plan.");
  s.keys({kDown, plain_key('f')});
  ASSERT_FALSE(run());
  EXPECT_EQ(screen_row(screen(), 2), "LEFT OF THE MEAL: 0.1 BREAD");
}

TEST_F(PlanProgramTest, AMissingPlanOffersTheExampleAndNothingIsMadeWithoutAYes) {
  start({});
  ASSERT_FALSE(run());
  EXPECT_EQ(screen_row(screen(), 3),
            "FORKPLAN holds the plan, one line a meal or snack, as Lunch: 2 bread, 1 fruit");
  s.keys({kEscKey});
  EXPECT_EQ(run(), std::optional<Ending>(Exit{0}));
  EXPECT_FALSE(exists("FORKPLAN"));

  s.keys({plain_key('y')});
  ASSERT_FALSE(run());
  EXPECT_EQ(contents("FORKPLAN"), example_plan_text());
  EXPECT_TRUE(starts_with(screen_row(screen(), 3), "\u25BABreakfast"));

  // Changed and written, it is a plan of one's own: it no longer says it is the example.
  const std::string example_line(example_plan_text().substr(0, example_plan_text().find('\n')));
  s.keys({plain_key('e')}).type("\r\r3\r\r\r\r\r\rw");
  ASSERT_FALSE(run());
  EXPECT_EQ(contents("FORKPLAN").find(example_line), std::string::npos) << contents("FORKPLAN");
  state.notes.clear();  // as a new start has them
  ASSERT_FALSE(run());
  EXPECT_EQ(screen_text(screen()).find("example plan"), std::string::npos) << screen_text(screen());
}

TEST_F(PlanProgramTest, APlanWithLinesThatCannotBeReadIsShownAndNeverWrittenOver) {
  const std::string plan = "Breakfast: 2 bread\nLunch: 2 bred\ncarbohydrate portion: 0\n";
  start(plan);
  ASSERT_FALSE(run());
  EXPECT_EQ(screen_row(screen(), 4),
            "2     'bred' is not a list: bread, meat, fat, milk, vegetable or fruit");
  // A reason too long for its row goes on under itself, in whole words.
  EXPECT_EQ(screen_row(screen(), 5),
            "3     the carbohydrate portion is the grams of one carb choice, a number from 1");
  EXPECT_EQ(screen_row(screen(), 6), "      to 100");
  s.enter().keys({plain_key('e')});
  ASSERT_FALSE(run());
  EXPECT_EQ(screen_row(screen(), 23),
            "FORKPLAN has lines that cannot be read: mend them in a text editor first.");
  EXPECT_EQ(contents("FORKPLAN"), plan);
}

TEST_F(PlanProgramTest, ThePlanScreenWritesTheWholePlanAndKeepsTheOldOne) {
  start();
  // Lunch renamed Dinner with 3 meat, then moved before Breakfast; a snack added.
  s.keys({plain_key('e'), kDown}).enter().type("Dinner").enter();
  for (const char* amount : {"", "3", "", "", "", ""}) s.type(amount).enter();
  s.keys({plain_key('<'), plain_key('a')}).type("Snack").enter();
  for (const char* amount : {"1", "", "", "", "", "1"}) s.type(amount).enter();
  s.keys({plain_key('w')});
  ASSERT_FALSE(run());
  EXPECT_EQ(screen_row(screen(), 23), "FORKPLAN is written.");
  EXPECT_EQ(contents("FORKPLAN"),
            "# my plan\ncarbohydrate portion: 15\n"
            "Dinner: 2 bread, 3 meat, 1 fat, 2 vegetable, 1 fruit\n"
            "Snack: 1 bread, 1 fruit\n"
            "Breakfast: 2 bread, 1 milk, 1 fruit\n");
  EXPECT_EQ(contents("FORKPLAN.BAK"), kPlan);
  EXPECT_EQ(plan_on(state.plans, s.clock.date).meals.size(), 3u);

  // W again with nothing changed keeps the backup of the plan before.
  const std::string written = contents("FORKPLAN");
  s.keys({plain_key('e'), plain_key('w')});
  ASSERT_FALSE(run());
  EXPECT_EQ(screen_row(screen(), 23), "Nothing is changed: FORKPLAN is as it was.");
  EXPECT_EQ(contents("FORKPLAN"), written);
  EXPECT_EQ(contents("FORKPLAN.BAK"), kPlan);
}

// Two plan screens at once: the other writes FORKPLAN just as this one's W
// writes it. This one finds it changed since it was read and writes
// nothing (both snacks would make it unreadable); it offers to read it
// again, and a yes shows the plan as the other wrote it.
TEST_F(PlanProgramTest, APlanChangedSinceItWasReadIsRefusedAndOfferedToBeReadAgain) {
  for (const bool again : {false, true}) {
    SCOPED_TRACE(again ? "read again" : "kept");
    start();
    testing::FailingFileSystem plan_files;
    PlanFiles mine{TextFile(path("FORKPLAN"), &plan_files),
                   TextFile(path("FORKDIARY")),
                   TextFile(path("FORKBASE")),
                   {},
                   NutrientsFile(path("FORKNUTR"))};
    const auto run_mine = [&] {
      return until_waiting([&] { return run_forkplan(s.console, state, mine, s.clock); });
    };
    const std::string theirs = std::string(kPlan) + "Snack: 1 fruit\n";
    bool armed = true;
    plan_files.before_call = [&](testing::FileCall call) {
      if (!armed || call != testing::FileCall::kLock) return;
      armed = false;
      write(theirs, "FORKPLAN");  // the other screen's W, as this one's begins
    };
    // The grams of a carb choice changed, W, and the answer to the offer.
    s.keys({plain_key('e'), plain_key('g')}).type("12").enter();
    s.keys({plain_key('w'), plain_key(again ? 'y' : 'n')});
    ASSERT_FALSE(run_mine());
    EXPECT_FALSE(armed);
    EXPECT_EQ(contents("FORKPLAN"), theirs);
    EXPECT_EQ(screen_row(screen(), 23), again
                                            ? "FORKPLAN is read again."
                                            : "FORKPLAN was not written: another program changed it since it "
                                              "was read.");
    if (again) {
      EXPECT_EQ(plan_on(state.plans, s.clock.date).meals.size(), 3u);
    }
  }
}

// A plan changed at a visit holds from that day: the days kept before keep
// the plan they were kept against, and a renamed meal takes its foods along
// from that day on where the person says so.
TEST_F(PlanProgramTest, AChangedPlanHoldsFromItsDayAndARenamedMealTakesItsFoodsAlong) {
  const std::string lunch = "\tbread\t1 sl\t2\t1\t70\t2\t15\t1\n";
  start(kPlan, "2026-12-19\tLunch" + lunch + "2026-12-20\tLunch" + lunch + "2026-12-21\tLunch" + lunch);
  // Lunch renamed Dinner with 3 meat, from today; its foods go with it.
  const auto rename_lunch = [&] { rename_second_meal(s, "Dinner", "3"); };
  rename_lunch();
  ASSERT_FALSE(run());
  EXPECT_EQ(screen_row(screen(), 23), "Move the 2 foods of Lunch from 2026-12-20 on to Dinner?  Y/N");
  rename_lunch();
  s.keys({plain_key('y')});
  ASSERT_FALSE(run());
  EXPECT_EQ(screen_row(screen(), 23), "FORKPLAN is written.");
  EXPECT_EQ(contents("FORKPLAN"), "# my plan\ncarbohydrate portion: 15\n" + std::string(kPlan.substr(10)) +
                                      "\nfrom 2026-12-20\ncarbohydrate portion: 15\n"
                                      "Breakfast: 2 bread, 1 milk, 1 fruit\n"
                                      "Dinner: 2 bread, 3 meat, 1 fat, 2 vegetable, 1 fruit\n");
  EXPECT_EQ(contents("FORKDIARY"),
            "2026-12-19\tLunch" + lunch + "2026-12-20\tDinner" + lunch + "2026-12-21\tDinner" + lunch);
  // Yesterday is still measured against the plan it was kept by.
  const DayFigures yesterday = figures_on(state, add_days(s.clock.date, -1));
  ASSERT_EQ(yesterday.meals.size(), 2u);
  EXPECT_EQ(yesterday.meals[1].name, "Lunch");
  EXPECT_EQ(yesterday.meals[1].planned.meat, 2);
  EXPECT_EQ(yesterday.meals[1].food_count, 1);
  const DayFigures today = figures_on(state, s.clock.date);
  ASSERT_EQ(today.meals.size(), 2u) << "no Lunch left over, unplanned";
  EXPECT_EQ(today.meals[1].name, "Dinner");
  EXPECT_EQ(today.meals[1].planned.meat, 3);
  EXPECT_EQ(today.meals[1].food_count, 1);

  // Changed again from another day (F), answered no: the foods stay where they are.
  s.keys({plain_key('e'), plain_key('f')}).type("2026-12-21").enter();
  s.keys({kDown}).enter().type("Tea").enter();
  for (int amount = 0; amount < 6; ++amount) s.enter();
  s.keys({plain_key('w'), plain_key('n')});
  ASSERT_FALSE(run());
  EXPECT_EQ(screen_row(screen(), 23), "FORKPLAN is written.");
  EXPECT_NE(contents("FORKPLAN")
                .find("from 2026-12-21\ncarbohydrate portion: 15\nBreakfast: 2 bread, 1 milk, "
                      "1 fruit\nTea: 2 bread, 3 meat"),
            std::string::npos)
      << contents("FORKPLAN");
  EXPECT_EQ(figures_on(state, add_days(s.clock.date, 1)).meals.size(), 3u) << "Dinner's food, unplanned";
  EXPECT_EQ(figures_on(state, s.clock.date).meals[1].name, "Dinner");
}

// Two meals renamed at once, one to the name the other had: each meal's
// foods go to its own new name, never on with the other's.
TEST_F(PlanProgramTest, MealsRenamedInTurnEachTakeOnlyTheirOwnFoods) {
  start(kPlan,
        "2026-12-20\tBreakfast\tapple\t1 sm\t1\t6\t60\t0\t15\t0\n"
        "2026-12-20\tLunch\tbread\t1 sl\t2\t1\t70\t2\t15\t1\n");
  s.keys({plain_key('e'), kDown}).enter().type("Supper").enter();
  for (int amount = 0; amount < 6; ++amount) s.enter();
  s.keys({extended_key(scan::kUp)}).enter().type("Lunch").enter();
  for (int amount = 0; amount < 6; ++amount) s.enter();
  s.keys({plain_key('w'), plain_key('y'), plain_key('y')});
  ASSERT_FALSE(run());
  EXPECT_EQ(contents("FORKDIARY"),
            "2026-12-20\tLunch\tapple\t1 sm\t1\t6\t60\t0\t15\t0\n"
            "2026-12-20\tSupper\tbread\t1 sl\t2\t1\t70\t2\t15\t1\n");
}

// A meal renamed from a day before a later plan of the history takes its
// foods along only up to that plan, which still has the old name.
TEST_F(PlanProgramTest, ARenamedMealTakesItsFoodsOnlyUpToTheNextPlan) {
  const std::string lunch = "\tbread\t1 sl\t2\t1\t70\t2\t15\t1\n";
  start(std::string(kPlan) + "\nfrom 2026-12-22\nBreakfast: 1 bread\nLunch: 3 bread\n",
        "2026-12-20\tLunch" + lunch + "2026-12-21\tLunch" + lunch + "2026-12-22\tLunch" + lunch);
  // Taken out, it leaves unplanned only the foods up to that plan.
  s.keys({plain_key('e'), kDown, plain_key('d')});
  ASSERT_FALSE(run());
  EXPECT_EQ(screen_row(screen(), 23), "Lunch has 2 foods to 2026-12-21, left unplanned. Take it out?  Y/N");
  const auto rename_lunch = [&] { rename_second_meal(s, "Dinner"); };
  rename_lunch();
  ASSERT_FALSE(run());
  EXPECT_EQ(screen_row(screen(), 23),
            "Move the 2 foods of Lunch from 2026-12-20 to 2026-12-21 to Dinner?  Y/N");
  rename_lunch();
  s.keys({plain_key('y')});
  ASSERT_FALSE(run());
  EXPECT_EQ(contents("FORKDIARY"),
            "2026-12-20\tDinner" + lunch + "2026-12-21\tDinner" + lunch + "2026-12-22\tLunch" + lunch);
  EXPECT_EQ(figures_on(state, add_days(s.clock.date, 2)).meals.size(), 2u) << "no meal left unplanned";
}

// A renamed meal with readings or notes and no foods yet offers them to go
// along too: none is left under a name the plan has no more.
TEST_F(PlanProgramTest, ARenamedMealOffersItsReadingsAndNotesAlongWithoutFoods) {
  start(kPlan,
        "2026-12-20\tLunch\tglucose\t12:00\tbefore\t5.1\tmmol/L\n"
        "2026-12-21\tLunch\tnote\t12:05\tno time to eat\n");
  const auto rename_lunch = [&] { rename_second_meal(s, "Dinner"); };
  rename_lunch();
  ASSERT_FALSE(run());
  EXPECT_EQ(screen_row(screen(), 23),
            "Move the 1 reading and 1 note of Lunch from 2026-12-20 on to Dinner?  Y/N");
  rename_lunch();
  s.keys({plain_key('y')});
  ASSERT_FALSE(run());
  EXPECT_EQ(contents("FORKDIARY").find("Lunch"), std::string::npos) << contents("FORKDIARY");
}

// Another window, forkplus or an editor changes a file while forkplan waits:
// the next key reads it again, and the day is shown as the files now are.
TEST_F(PlanProgramTest, AFileChangedElsewhereIsReadAgainAtTheNextKey) {
  start();
  ASSERT_FALSE(run());
  write("2026-12-20\tBreakfast\tbread\t1 sl\t2\t1\t70\t2\t15\t1\n", "FORKDIARY");
  write("Breakfast: 3 bread\nSupper: 1 fruit\n", "FORKPLAN");
  write(food_record({"garlic bread", "1 sl", "1", "90", "2", "15", "3"}), "FORKBASE");
  s.keys({kDown});
  ASSERT_FALSE(run());
  const DayFigures today = figures_on(state, s.clock.date);
  ASSERT_EQ(today.meals.size(), 2u);
  EXPECT_EQ(today.meals[0].food_count, 1);
  EXPECT_EQ(today.meals[0].planned.bread, 3);
  EXPECT_EQ(today.meals[1].name, "Supper");
  EXPECT_TRUE(starts_with(screen_row(screen(), 5), "\u25BASupper")) << screen_text(screen());
  EXPECT_EQ(screen_row(screen(), 23), "FORKDIARY was changed: it is read again.  (2 more)");
  ASSERT_EQ(state.food_table.food_count(), 1);
  EXPECT_EQ(state.food_table.foods.front().name, "garlic bread");

  // Unchanged, nothing is read again: the notes are gone after a key each.
  s.keys({kDown, kDown, kDown});
  ASSERT_FALSE(run());
  EXPECT_EQ(screen_text(screen()).find("was changed"), std::string::npos);
}

// The key read after another window changed the files acts on the day as
// they are now: F offers only what is left after the foods the other window
// added, the day sheet is of the plan now read, and the highlighted meal
// stays the one the person chose.
TEST_F(PlanProgramTest, TheKeyThatReadsTheFilesAgainActsOnTheDayAsTheyAreNow) {
  start("Snack: 2 fruit, 1 bread\nTea: 1 bread\n");
  s.keys({kDown});
  ASSERT_FALSE(run());
  ASSERT_TRUE(files.diary
                  .append("2026-12-20\tTea\tbread\t1 sl\t1\t1\t70\t2\t15\t1\n"
                          "2026-12-20\tSnack\tapple\t1 sm\t2\t6\t60\t0\t15\t0\n",
                          diary_header_line())
                  .ok);
  write("Breakfast: 1 milk\nSnack: 2 fruit, 1 bread\nTea: 1 bread\n", "FORKPLAN");
  s.keys({plain_key('f')});
  ASSERT_FALSE(run());
  EXPECT_TRUE(starts_with(screen_row(screen(), 23), "Nothing is left of this meal's plan."));
  EXPECT_EQ(state.selected_meal, 2) << "Tea, now the third meal of the plan";
  s.keys({extended_key(scan::kUp), plain_key('f')});
  ASSERT_FALSE(run());
  EXPECT_EQ(screen_row(screen(), 2), "LEFT OF THE MEAL: 1.0 BREAD");

  write("Supper: 1 bread\n", "FORKPLAN");
  s.keys({plain_key('p')});
  ASSERT_FALSE(run());
  EXPECT_NE(s.printed().find("Supper"), std::string::npos) << s.printed();
}

// A damaged diary's notes are said one a key, each saying how many more
// wait; a change of the diary says its notes afresh and keeps the others.
TEST_F(PlanProgramTest, EveryNoteOfADamagedDiaryCanBeRead) {
  start(kPlan,
        "2026-12-20\tBreakfast\n2026-12-20\tLunch\n2026-12-20\tBreakfast\tbread\t1 sl\t1\t1\t70\t2\t15\t1\n");
  state.notes.push_back("a note of the start");
  ASSERT_FALSE(run());
  EXPECT_TRUE(starts_with(screen_row(screen(), 23), "Line 1 of FORKDIARY is skipped: "))
      << screen_row(screen(), 23);
  EXPECT_TRUE(screen_row(screen(), 23).ends_with(".  (2 more)")) << screen_row(screen(), 23);
  s.keys({plain_key('t')});
  ASSERT_FALSE(run());
  EXPECT_TRUE(starts_with(screen_row(screen(), 23), "Line 2 of FORKDIARY is skipped: "));
  EXPECT_TRUE(screen_row(screen(), 23).ends_with(".  (1 more)"));
  // A food entered reads the diary again: its notes come again, the note of the start stays.
  s.enter();
  type_foods(s, {{"apple", "1"}});
  ASSERT_FALSE(run());
  const std::vector<std::string> notes = {"1 food added.", "a note of the start",
                                          "Line 1 of FORKDIARY is skipped: it has 2 fields, not 10.",
                                          "Line 2 of FORKDIARY is skipped: it has 2 fields, not 10."};
  EXPECT_EQ(state.notes, notes);
}

// H explains the figures page by page, the lean food's fat among them.
TEST_F(PlanProgramTest, HelpPagesExplainTheFiguresAndWhyALeanFoodLowersTheFat) {
  start();
  const std::vector<std::pair<int, std::string>> pages = {
      {0, "FORKPLAN: HOW THE FIGURES ARE MADE"},
      {1, "FORKPLAN: WHY A LEANER FOOD LOWERS THE FAT EXCHANGES"},
      {2, "FORKPLAN: GLUCOSE READINGS AND NOTES"},
  };
  for (const auto& [keys, title] : pages) {
    SCOPED_TRACE(title);
    s.keys({plain_key('h')});
    for (int key = 0; key < keys; ++key) s.keys({plain_key(' ')});
    ASSERT_FALSE(run());
    EXPECT_EQ(screen_row(screen(), 1), title);
  }
  EXPECT_EQ(screen_text(screen()).find("-2.3 fat"), std::string::npos);
  s.keys({plain_key('h'), plain_key(' ')});
  ASSERT_FALSE(run());
  EXPECT_NE(screen_text(screen()).find("chicken counts -2.3 fat"), std::string::npos);
}

TEST_F(PlanProgramTest, ThePlanScreenRefusesWhatAPlanCannotHoldAndChangesNothing) {
  struct Case {
    std::string answers;  // Enter on the first meal, its name, then the six amounts; or G and the grams
    std::string message;
  };
  const std::vector<Case> cases = {
      {"\rSecond breakfast\r", "the meal name 'Second breakfast' is longer than 11 characters"},
      {"\rlunch\r", "The plan has a meal lunch already."},
      {"\r\r2.5.1\r", "'2.5.1' is not an amount from 0 to 99, at most 3 places after the point."},
      {"\r\r100\r", "'100' is not an amount from 0 to 99, at most 3 places after the point."},
      // FORKPLAN's reader takes neither back.
      {"\r\r1e1\r", "'1e1' is not an amount from 0 to 99, at most 3 places after the point."},
      {"\r\r0.00001\r", "'0.00001' is not an amount from 0 to 99, at most 3 places after the point."},
      // Nor a portion below 1 g.
      {"g0.5\r", "'0.5' is not a number of grams from 1 to 100, at most 3 places after the point."},
      {"g101\r", "'101' is not a number of grams from 1 to 100, at most 3 places after the point."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    ScriptedConsole console;
    PlanState fresh;
    std::string error;
    write(std::string(kPlan), "FORKPLAN");
    ASSERT_TRUE(read_plan_file(fresh, files.plan, &error));
    console.keys({plain_key('e')}).type(c.answers);
    ASSERT_FALSE(until_waiting([&] { return run_forkplan(console.console, fresh, files, console.clock); }));
    EXPECT_EQ(screen_row(console.console.screen(), 23), c.message);
    EXPECT_EQ(screen_row(console.console.screen(), 4).substr(0, 9), "Breakfast");
    EXPECT_EQ(contents("FORKPLAN"), kPlan);
  }
}

TEST_F(PlanProgramTest, TheDaySheetAndTheWeekReportArePrinted) {
  // The day's fibre and sodium, of the foods that know them.
  write(
      "forkwise nutrients 1\nbread\t1 sl\t1.2\t2\t0.2\t170\t40\t0\nwhole milk\t1 "
      "cup\t0\t12\t4.6\t105\t322\t24\n",
      "FORKNUTR");
  start();
  s.enter();
  type_foods(s, kBreakfast);
  s.keys({kDown}).enter();
  type_foods(s, {{"chicken", "3"}, {"bread", "3"}});
  s.keys({plain_key('p')});
  ASSERT_FALSE(run());
  EXPECT_TRUE(testing::matches_golden_bytes(s.printed(), "reports_plan_day.prn"));
  s.printer_output.clear();
  s.keys({kPgDn, plain_key('w')});
  ASSERT_FALSE(run());
  EXPECT_TRUE(testing::matches_golden_bytes(s.printed(), "reports_plan_week.prn"));
}

TEST_F(PlanProgramTest, TheListsKeepTheLargestFiguresInTheirColumns) {
  // 9999 of a food of 9999 kcal and 999 g of carbohydrate, and 999 taken back out.
  start(kPlan,
        "2026-12-20\tBreakfast\tbig food\t1 cup\t9999\t1\t9999\t99\t999\t99\n"
        "2026-12-20\tBreakfast\tbig food\t1 cup\t-999\t3\t9999\t99\t999\t99\n");
  s.keys({plain_key('l')});
  ASSERT_FALSE(run());
  for (const int row : {4, 5}) {
    const std::string text = screen_row(screen(), row);
    SCOPED_TRACE(text);
    EXPECT_EQ(text.find('%'), std::string::npos);
    EXPECT_LE(text.size(), 79u);
    // QTY UNIT FOOD, then the calories and six exchanges, each parted by a blank.
    for (int column = 29; column <= 65; column += 6)
      EXPECT_EQ(screen().screen_char(row, column), ' ') << column;
  }
}

// A diary edited by hand may name a meal with any bytes, and at any length:
// the day sheet prints no byte that would be a printer command (the diary
// reads it as a blank), each name cut to its column, and then the day's
// totals.
TEST_F(PlanProgramTest, TheDaySheetPrintsNoCommandOfANameAndCutsItToItsColumn) {
  start(kPlan,
        "2026-12-20\tBr\x1BK??\tbread\t1 sl\t2\t1\t70\t2\t15\t1\n"
        "2026-12-20\t" +
            std::string(100'000, 'x') + "\tbread\t1 sl\t2\t1\t70\t2\t15\t1\n");
  s.keys({plain_key('p')});
  ASSERT_FALSE(run());
  const std::string printed = s.printed();
  EXPECT_EQ(printed.find("Br\x1B"), std::string::npos);
  EXPECT_NE(printed.find("Br K??  (1 food, 2.0 carb choices)"), std::string::npos);
  EXPECT_NE(printed.find(std::string(11, 'x') + "  (1 food"), std::string::npos);
  EXPECT_NE(printed.find("THE DAY  (2 foods"), std::string::npos);
  EXPECT_LT(std::count(printed.begin(), printed.end(), '\n'), 60);
}

TEST_F(PlanProgramTest, APrinterFaultIsSaidAndTheDayComesBackAsItWas) {
  start();
  // The fault is set before the first p and stays set, so the second run meets it again; x then
  // leaves the message.
  s.printer_fault = PrinterFaultKind::kOutOfPaper;
  s.enter();
  type_foods(s, kBreakfast);
  s.keys({plain_key('p')});
  ASSERT_FALSE(run());
  EXPECT_EQ(screen_row(screen(), 24), "Out of paper: scripted printer fault");

  s.keys({plain_key('p'), plain_key('x')});
  ASSERT_FALSE(run());
  EXPECT_TRUE(starts_with(screen_row(screen(), 3), "\u25BABreakfast     1.5/2")) << screen_row(screen(), 3);
  // After a failed print the day screen must neither claim success nor keep showing the fault.
  EXPECT_EQ(screen_text(screen()).find("printed"), std::string::npos);
  EXPECT_EQ(screen_text(screen()).find("Out of paper"), std::string::npos);
  EXPECT_EQ(state.diary.entries.size(), 4u);
}

constexpr std::string_view kMmolPlan =
    "glucose unit: mmol/L\n"
    "glucose before meals: 4.4-7.2\n"
    "glucose after meals: under 10\n"
    "Breakfast: 2 bread, 1 milk, 1 fruit\n"
    "Lunch: 2 bread, 2 meat, 1 fat, 2 vegetable, 1 fruit\n";

// G enters a reading at the meal, N a note of it or of the day; Tab shows
// them beside the meals, marked against the plan's targets.
TEST_F(PlanProgramTest, ReadingsAndNotesAreEnteredAtAMealAndShownBesideIt) {
  start(kMmolPlan);
  s.clock.set_time_of_day(7 * 3600 + 32 * 60);
  s.keys({plain_key('g'), plain_key('1')}).enter().type("6.2").enter();  // before, at 07:32
  s.keys({plain_key('G'), plain_key('2')}).type("09:40").enter().type("10.4").enter();
  s.keys({plain_key('g'), plain_key('3')}).type("06:50").enter().type("3.6").enter();
  s.keys({plain_key('n'), plain_key('m')}).type("took 6 u rapid").enter();
  s.keys({plain_key('N'), plain_key('d')}).type("walked 30 min").enter();
  s.keys({kDown, plain_key('g'), plain_key('1')}).enter().type("hi").enter();
  s.keys({plain_key(kTab)});
  ASSERT_FALSE(run());
  EXPECT_TRUE(testing::matches_golden(screen(), "plan_glucose_day.txt"));
  EXPECT_EQ(contents("FORKDIARY").substr(contents("FORKDIARY").find('\n') + 1),
            "2026-12-20\tBreakfast\tglucose\t07:32\tbefore\t6.2\tmmol/L\n"
            "2026-12-20\tBreakfast\tglucose\t09:40\tafter\t10.4\tmmol/L\n"
            "2026-12-20\tBreakfast\tglucose\t06:50\tfasting\t3.6\tmmol/L\n"
            "2026-12-20\tBreakfast\tnote\t07:32\ttook 6 u rapid\n"
            "2026-12-20\t\tnote\t07:32\twalked 30 min\n"
            "2026-12-20\tLunch\tglucose\t07:32\tbefore\tHI\tmmol/L\n");

  // Another day's reading has no time but the one typed; a value no meter
  // shows is refused with the reason and asked again.
  s.keys({kPgUp, plain_key('g'), plain_key('1')}).enter();  // Enter alone leaves
  s.keys({plain_key('g'), plain_key('1')}).type("12:00").enter().type("40").enter().type("5.5").enter();
  ASSERT_FALSE(run());
  ASSERT_EQ(whole_diary(state).readings.size(), 5u);
  EXPECT_EQ(whole_diary(state).readings.back().time, "12:00");
  EXPECT_EQ(whole_diary(state).readings.back().date, add_days(s.clock.date, -1));
}

// A reading or a note is the last change of the diary once it is written:
// U takes it back, and never the foods typed before it.
TEST_F(PlanProgramTest, UTakesBackTheReadingOrNoteJustWritten) {
  start(kMmolPlan);
  s.enter();
  type_foods(s, {{"bread", "2"}});
  ASSERT_FALSE(run());
  const std::string with_foods = contents("FORKDIARY");
  s.keys({plain_key('g'), plain_key('1')}).type("07:30").enter().type("6.2").enter();
  s.keys({plain_key('u')});
  ASSERT_FALSE(run());
  EXPECT_EQ(contents("FORKDIARY"), with_foods);
  EXPECT_EQ(screen_row(screen(), 23), "Taken back: the reading before Breakfast at 07:30.");
  s.keys({plain_key('n'), plain_key('d')}).type("walked 30 min").enter();
  s.keys({plain_key('u')});
  ASSERT_FALSE(run());
  EXPECT_EQ(contents("FORKDIARY"), with_foods);
  EXPECT_EQ(screen_row(screen(), 23), "Taken back: the note of the day.");
}

// Another window writes a line while this one asks a reading's value, a
// food's quantity or a new quantity in L: U takes back this window's change
// alone and keeps the other's line.
TEST_F(PlanProgramTest, UNeverTakesBackALineAnotherWindowWroteMeanwhile) {
  const std::string bread = "2026-12-20\tBreakfast\tbread\t1 sl\t2\t1\t70\t2\t15\t1\n";
  start(kMmolPlan, bread);
  struct Case {
    const char* what;
    std::string asked;  // the prompt at which the other window writes
    std::function<void()> keys;
  };
  const std::vector<Case> cases = {
      {"a reading", "Glucose in mmol/L",
       [&] {
         s.keys({plain_key('g'), plain_key('1')}).type("07:30").enter().type("6.2").enter();
       }},
      {"foods typed", "How many-",
       [&] {
         s.enter();
         type_foods(s, {{"apple", "1"}, {"bread", "1"}});
       }},
      {"a new quantity", "Enter alone keeps",
       [&] { s.keys({plain_key('l')}).enter().type("3").enter().keys({kEscKey}); }},
  };
  int other = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string line =
        "2026-12-20\tLunch\tglucose\t12:0" + std::to_string(other++) + "\tbefore\t5\tmmol/L\n";
    const std::string before = contents("FORKDIARY");
    bool written = false;
    s.terminal.watch = [&](const Screen& shown) {
      if (written || screen_text(shown).find(c.asked) == std::string::npos) return;
      written = files.diary.append(line, diary_header_line()).ok;
    };
    c.keys();
    ASSERT_FALSE(run());
    s.terminal.watch = nullptr;
    ASSERT_TRUE(written);
    ASSERT_NE(contents("FORKDIARY"), before + line);
    s.keys({plain_key('u')});
    ASSERT_FALSE(run());
    EXPECT_EQ(contents("FORKDIARY"), before + line);
    EXPECT_TRUE(starts_with(screen_row(screen(), 23), "Taken back: ")) << screen_row(screen(), 23);
  }
}

TEST_F(PlanProgramTest, AMealsListShowsItsReadingsAndNotesToChangeOrDelete) {
  start(kMmolPlan,
        "2026-12-20\tBreakfast\tbread\t1 sl\t2\t1\t70\t2\t15\t1\n"
        "2026-12-20\tBreakfast\tglucose\t09:40\tafter\t180\tmg/dL\n"
        "2026-12-20\tBreakfast\tglucose\t07:30\tbefore\t6.2\tmmol/L\n"
        "2026-12-20\tBreakfast\tnote\t\tlow: 4 glucose tablets\n");
  s.keys({plain_key('L')});
  ASSERT_FALSE(run());
  EXPECT_EQ(screen_row(screen(), 5), "  GLUCOSE before  07:30  6.2 mmol/L");
  EXPECT_EQ(screen_row(screen(), 6), "  GLUCOSE after   09:40  10.0 ^ mmol/L  (typed 180 mg/dL)");
  EXPECT_EQ(screen_row(screen(), 7), "  NOTE          low: 4 glucose tablets");
  // The list stays after each change, on the row changed.
  s.keys({plain_key('L'), kDown}).enter().type("6.8").enter();  // the before reading
  s.keys({kDown, kDown}).enter().type("low: 3 tablets").enter();
  s.keys({extended_key(scan::kUp), plain_key('d'), plain_key('y'), kEscKey});  // the after reading
  ASSERT_FALSE(run());
  EXPECT_EQ(contents("FORKDIARY"),
            "2026-12-20\tBreakfast\tbread\t1 sl\t2\t1\t70\t2\t15\t1\n"
            "2026-12-20\tBreakfast\tglucose\t07:30\tbefore\t6.8\tmmol/L\n"
            "2026-12-20\tBreakfast\tnote\t\tlow: 3 tablets\n");
  EXPECT_NE(contents("FORKDIARY.BAK").find("09:40"), std::string::npos);
}

// R prints the record of the days up to the one shown: three unless
// another count is typed, at most a month.
TEST_F(PlanProgramTest, TheRecordForTheCareTeamIsPrinted) {
  start(kMmolPlan,
        "2026-12-19\tBreakfast\tbread\t1 sl\t2\t1\t70\t2\t15\t1\n"
        "2026-12-19\tBreakfast\tglucose\t07:30\tbefore\t5.1\tmmol/L\n"
        "2026-12-19\tBreakfast\tglucose\t09:35\tafter\t11.2\tmmol/L\n"
        "2026-12-19\tBreakfast\tnote\t07:35\ttook 6 u rapid\n"
        "2026-12-20\tLunch\tapple\t1 sm\t1\t6\t60\t0\t15\t0\n"
        "2026-12-20\tLunch\tglucose\t12:00\tbefore\t68\tmg/dL\n"
        "2026-12-20\tLunch\tnote\t12:05\tlow: 4 glucose tablets\n");
  s.keys({plain_key('r')}).type("40").enter().type("2").enter();
  ASSERT_FALSE(run());
  EXPECT_EQ(screen_row(screen(), 23), "The record of 2 days is printed.");
  EXPECT_TRUE(testing::matches_golden_bytes(s.printed(), "reports_plan_record.prn"));
  s.printer_output.clear();
  s.keys({plain_key('r')}).enter();
  ASSERT_FALSE(run());
  EXPECT_NE(s.printed().find("Friday 18 December 2026 to Sunday 20 December 2026 (3 days)"),
            std::string::npos);
}

// V shows the review of the last 14 days; Space changes the span, P prints it.
TEST_F(PlanProgramTest, TheMealAndGlucoseReviewIsShownAndPrinted) {
  std::string diary;
  for (int day = 0; day < 4; ++day) {
    const std::string date = date_text(add_days(s.clock.date, -day));
    diary += date + "\tBreakfast\tbread\t1 sl\t2\t1\t70\t2\t15\t1\n";
    diary += date + "\tBreakfast\tglucose\t07:00\tbefore\t5." + std::to_string(day) + "\tmmol/L\n";
    diary += date + "\tBreakfast\tglucose\t09:00\tafter\t" + std::to_string(7 + day) + ".5\tmmol/L\n";
  }
  start(kMmolPlan, diary);
  s.keys({plain_key('v')});
  ASSERT_FALSE(run());
  EXPECT_EQ(screen_row(screen(), 1), "MEAL AND GLUCOSE REVIEW  the 14 days up to Sunday 20 December 2026");
  EXPECT_EQ(screen_row(screen(), 4),
            "Breakfast                            4     +3.9      +2.5 to +5.2      30");
  EXPECT_EQ(screen_row(screen(), 7), "Lunch                                0   too few readings");
  s.keys({plain_key('v'), plain_key(' '), plain_key(' '), plain_key(' '), plain_key('p')});
  ASSERT_FALSE(run());
  EXPECT_EQ(screen_row(screen(), 23), "The review is printed.");
  EXPECT_TRUE(testing::matches_golden_bytes(s.printed(), "reports_plan_review.prn"));
}

// A meal only a reading names (taken out of the plan) stays in sight.
TEST_F(PlanProgramTest, AMealOnlyAReadingNamesIsShownWithIt) {
  start(kMmolPlan, "2026-12-20\tBrunch\tglucose\t10:00\tbefore\t5.5\tmmol/L\n");
  s.keys({plain_key(kTab)});
  ASSERT_FALSE(run());
  EXPECT_EQ(screen_row(screen(), 7), " Brunch      10:00 5.5");
}

}  // namespace
}  // namespace forkwise
