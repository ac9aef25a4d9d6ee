#include "screens/summary.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/dialogue.h"
#include "support/golden.h"
#include "support/scripted.h"

namespace forkwise {
namespace {

// A small evaluation: one bread food (its meat is negative on its own) and
// one lean meat; for a recipe four units of bread and two of fruit.
Evaluation meal_evaluation() {
  Evaluation evaluation;
  evaluation.mode = EvaluationMode::kMeal;
  evaluation.work_file.entries = {{"bread", "1 sl", 1, 70, 2, 15, 1, "1"},
                                  {"meat", "1 oz", 2, 55, 7, 0, 3, "1"}};
  return evaluation;
}

Evaluation recipe_evaluation() {
  Evaluation evaluation;
  evaluation.mode = EvaluationMode::kRecipe;
  evaluation.work_file.entries = {
      {"bread", "1 sl", 1, 70, 2, 15, 1, "4"},  // 280 kcal, bread 4
      {"fruit", "1 sm", 6, 60, 0, 15, 0, "2"},  // 120 kcal, fruit 2
  };
  return evaluation;
}

// Runs the summary until it leaves, or until it waits with no keys left.
struct SummaryRun {
  bool waiting = false;
};
SummaryRun run_summary(ScriptedConsole& s, Evaluation& evaluation) {
  return {!testing::until_waiting([&] { show_summary(s.console, evaluation); })};
}

// The characters of a stretch of one row, as code page 437 bytes (the
// numbers and labels are plain ASCII).
std::string text_at(const ScriptedConsole& s, int row, int column, int length) {
  return testing::text_at(s.console.screen(), row, column, length);
}

int foreground(const ScriptedConsole& s, int row, int column) {
  return s.console.screen().cell(row, column).foreground;
}

TEST(Summary, MealTotalsScreen) {
  ScriptedConsole s;
  Evaluation evaluation = meal_evaluation();
  ASSERT_TRUE(run_summary(s, evaluation).waiting);
  EXPECT_TRUE(testing::matches_golden(s.console.screen(), "nutrition_meal_totals.txt"));
  // Finishing clamped nothing that a later food could need: meat 1 - 1/7.
  EXPECT_EQ(text_at(s, 8, 42, 5), "  0.9");
}

TEST(Summary, EmptyListShowsZeros) {
  ScriptedConsole s;
  Evaluation evaluation;
  ASSERT_TRUE(run_summary(s, evaluation).waiting);
  for (int row = 6; row <= 9; ++row) EXPECT_EQ(text_at(s, row, 7, 5), "    0") << row;
  for (int row = 7; row <= 9; ++row) {
    EXPECT_EQ(text_at(s, row, 42, 5), "  0.0") << row;
    EXPECT_EQ(text_at(s, row, 62, 5), "  0.0") << row;
  }
}

TEST(Summary, EnterAtOnceReturnsToTheMainMenu) {
  for (auto mode : {EvaluationMode::kMeal, EvaluationMode::kRecipe}) {
    ScriptedConsole s;
    Evaluation evaluation = mode == EvaluationMode::kMeal ? meal_evaluation() : recipe_evaluation();
    if (mode == EvaluationMode::kRecipe) s.type("4").enter();
    s.enter();
    const SummaryRun run = run_summary(s, evaluation);
    ASSERT_FALSE(run.waiting);
    // The menu's numbers: rows 12-18 for a meal, 17-23 for a recipe, item 7
    // left highlighted.
    const int last = mode == EvaluationMode::kMeal ? 18 : 23;
    EXPECT_EQ(text_at(s, last, 11, 2), "7.");
    EXPECT_EQ(foreground(s, last, 11), 10);
    EXPECT_EQ(foreground(s, last - 1, 11), 4);
  }
}

TEST(Summary, RecipeAsksServingsInBlinkingRedAndRefusesZero) {
  ScriptedConsole s;
  Evaluation evaluation = recipe_evaluation();
  s.type("0").enter();
  ASSERT_TRUE(run_summary(s, evaluation).waiting);
  const Screen& screen = s.console.screen();
  EXPECT_EQ(s.terminal.beeps(), 1);
  // Asked again in place, the refused answer gone.
  EXPECT_EQ(text_at(s, 12, 30, 21), "How many servings?   ");
  EXPECT_EQ(foreground(s, 12, 30), 20);
  EXPECT_EQ(text_at(s, 4, 38, 5), "TOTAL");
  EXPECT_TRUE(testing::matches_golden(screen, "nutrition_recipe_servings_question.txt"));
}

// A count of servings is over 0 and fits its line, at most four characters
// as shown: others are refused as 0 is (a negative count gives negative
// values per serving; 1234.5 runs over the label; a count too small to show,
// .0001, makes the values per serving huge).
TEST(Summary, ServingsOutsideOneServingTo9999AreRefused) {
  const std::string many_digits(31, '9');  // as many as the line holds
  for (const std::string answer :
       {"", "0", "-2", "-.5", "10000", "9999.5", "1234.5", ".0001", many_digits.c_str()}) {
    SCOPED_TRACE(answer);
    ScriptedConsole s;
    Evaluation evaluation = recipe_evaluation();
    s.type(answer).enter().type("4").enter();
    ASSERT_TRUE(run_summary(s, evaluation).waiting);
    EXPECT_EQ(s.terminal.beeps(), 1);
    EXPECT_EQ(evaluation.servings, 4);
  }
}

// A count is digits with at most one point (and a leading minus, refused
// then as any count under 1 is): anything else is not read as some number
// ("1e1" as 10) but gets its note in yellow for 2 seconds beside the
// question, which is then asked again in place.
TEST(Summary, ServingsThatAreNotANumberGetANote) {
  for (const char* answer : {"two", "\xAB", "4c", "1e1", "1E+20", "1 2", "+4", "4.."}) {
    SCOPED_TRACE(answer);
    ScriptedConsole s;
    std::vector<std::string> notes;
    s.terminal.watch = [&](const Screen& screen) {
      // The note place, while the question is on the screen.
      if (testing::text_at(screen, 12, 30, 17) != "How many servings") return;
      const std::string note = testing::text_at(screen, 12, 64, 13);
      if (note != std::string(13, ' '))
        notes.push_back(note + std::to_string(screen.cell(12, 64).foreground));
    };
    Evaluation evaluation = recipe_evaluation();
    s.type(answer).enter().type("4").enter();
    const auto start = s.clock.monotonic_now();
    ASSERT_TRUE(run_summary(s, evaluation).waiting);
    EXPECT_EQ(notes, std::vector<std::string>{"Not a number!14"});
    EXPECT_EQ(s.clock.monotonic_now() - start, std::chrono::seconds(2));
    EXPECT_EQ(s.terminal.beeps(), 0);
    EXPECT_EQ(evaluation.servings, 4);
    EXPECT_EQ(text_at(s, 11, 45, 3), " 4 ");
  }
}

// The summary menu leaves the meal with Enter alone, and the food list's
// hard copy question prints: only a key pressed while each is shown answers
// it, never one typed ahead (an Enter after "done", a "y" after the "2").
TEST(Summary, KeysTypedAheadNeverAnswerTheMenuOrTheHardCopyQuestion) {
  const struct {
    const char* what;
    std::vector<Key> asked;  // pressed when the program waits
    std::string ahead;       // typed at once after them
    int row;
    const char* shown;  // what the screen shows while it waits
  } cases[] = {
      {"Enter at the menu", {}, "\r", 6, "║       125   Calories"},
      {"y at the hard copy question", {"2"}, "y", 1, "DO YOU WANT HARD COPY?  Y/N"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedConsole s;
    Evaluation evaluation = meal_evaluation();
    s.terminal.add_keys(c.asked);
    s.type_after(std::chrono::milliseconds(0), c.ahead);
    ASSERT_TRUE(run_summary(s, evaluation).waiting);
    EXPECT_EQ(s.terminal.keys_left(), 0u);
    EXPECT_EQ(screen_row(s.console.screen(), c.row).rfind(c.shown, 0), 0u)
        << screen_row(s.console.screen(), c.row);
    EXPECT_EQ(s.printed(), "");
  }
}

TEST(Summary, RecipeServingsScreen) {
  ScriptedConsole s;
  Evaluation evaluation = recipe_evaluation();
  s.type("4").enter();
  ASSERT_TRUE(run_summary(s, evaluation).waiting);
  EXPECT_TRUE(testing::matches_golden(s.console.screen(), "nutrition_recipe_servings.txt"));
  EXPECT_EQ(evaluation.servings, 4);
}

TEST(Summary, PerServingValuesFollowTheServings) {
  struct Case {
    const char* answer;
    const char* servings_text;  // row 11 from column 45
    const char* calories;       // one serving, row 12 columns 7-11
    const char* bread;          // one serving, row 13 columns 42-46
  };
  const Case cases[] = {
      {"4", " 4 ", "  100", "  1.0"},
      {"9999", " 9999 ", "    0", "  0.0"},
      {".5", " .5 ", "  800", "  8.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    ScriptedConsole s;
    Evaluation evaluation = recipe_evaluation();
    s.type(c.answer).enter();
    ASSERT_TRUE(run_summary(s, evaluation).waiting);
    const std::string servings = c.servings_text;
    EXPECT_EQ(text_at(s, 11, 45, static_cast<int>(servings.size())), servings);
    EXPECT_EQ(foreground(s, 11, 46), 2);
    EXPECT_EQ(text_at(s, 12, 7, 5), c.calories);
    EXPECT_EQ(text_at(s, 13, 42, 5), c.bread);
    // The whole recipe stays above.
    EXPECT_EQ(text_at(s, 6, 7, 5), "  400");
    EXPECT_EQ(text_at(s, 7, 42, 5), "  4.0");
  }
}

TEST(Summary, ServingsAreAskedAgainOnlyUntilAReportConfirmsThem) {
  // Item 5 (an empty not-found list comes straight back) does not confirm
  // the servings: the question comes again.
  {
    ScriptedConsole s;
    Evaluation evaluation = recipe_evaluation();
    s.type("4").enter().type("5").type("2").enter().enter();
    const SummaryRun run = run_summary(s, evaluation);
    ASSERT_FALSE(run.waiting);
    EXPECT_EQ(evaluation.servings, 2);
    EXPECT_FALSE(evaluation.servings_known);
  }
  // Item 1 does: after it the summary is drawn without the question. The
  // report asks for a summary name ("q"); a question asked again would read
  // it as a number and refuse it.
  {
    ScriptedConsole s;
    Evaluation evaluation = recipe_evaluation();
    s.type("4").enter().type("1q").enter().enter();
    const SummaryRun run = run_summary(s, evaluation);
    ASSERT_FALSE(run.waiting);
    EXPECT_TRUE(evaluation.servings_known);
    EXPECT_EQ(evaluation.servings, 4);
    EXPECT_EQ(s.terminal.beeps(), 0);
    EXPECT_EQ(text_at(s, 11, 45, 3), " 4 ");
  }
}

TEST(Summary, PrintScreenBeepsAndOffersTheMenuWithoutRedrawing) {
  // Unconfirmed servings: a redraw would ask the question again and read
  // the summary name "q" as a refused number.
  ScriptedConsole s;
  Evaluation evaluation = recipe_evaluation();
  s.type("4").enter().type("6q").enter().enter();
  const SummaryRun run = run_summary(s, evaluation);
  ASSERT_FALSE(run.waiting);
  EXPECT_EQ(s.terminal.beeps(), 1);
  EXPECT_FALSE(evaluation.servings_known);
}

// A report the printer fails gives the fault and its reason, takes a key
// pressed after it is shown, and comes back to the menu with the evaluation
// as it was; nothing of the report is left half sent.
TEST(Summary, APrinterFaultGoesBackToTheMenuWithTheEvaluation) {
  struct Case {
    const char* label;
    const char* choice;  // the report and its answers
  };
  const Case cases[] = {
      {"summary totals", "1lunch\r"},
      {"food list on paper", "2y"},
      {"print this screen", "6lunch\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScriptedConsole s;
    s.printer_fault = PrinterFaultKind::kFault;
    Evaluation evaluation = meal_evaluation();
    const std::size_t count = evaluation.work_file.entries.size();
    s.type(c.choice);
    ASSERT_TRUE(run_summary(s, evaluation).waiting);
    EXPECT_EQ(screen_row(s.console.screen(), 24), "Device fault: scripted printer fault");
    EXPECT_EQ(screen_row(s.console.screen(), 25),
              "Hit any key to go back, then print again when the printer is ready.");

    // Keys typed before the fault was shown do not answer it.
    ScriptedConsole again;
    again.printer_fault = PrinterFaultKind::kFault;
    again.type(c.choice).type_after(std::chrono::milliseconds(0), "x");
    ASSERT_TRUE(run_summary(again, evaluation).waiting);
    EXPECT_EQ(screen_row(again.console.screen(), 24), "Device fault: scripted printer fault");

    ScriptedConsole on;
    on.printer_fault = PrinterFaultKind::kFault;
    on.type(c.choice).type("x").enter();
    ASSERT_FALSE(run_summary(on, evaluation).waiting);
    EXPECT_EQ(on.terminal.keys_left(), 0u);
    ASSERT_EQ(evaluation.work_file.entries.size(), count);
    EXPECT_EQ(evaluation.work_file.entries[1].name, "meat");
    // Its totals are drawn again.
    EXPECT_EQ(text_at(on, 6, 1, 22), "\xBA       125   Calories");
    EXPECT_EQ(on.printed(), "");
  }
}

TEST(Summary, GoingRoundManyTimesLeavesTheSameScreen) {
  ScriptedConsole once;
  Evaluation first = meal_evaluation();
  once.type("5");
  ASSERT_TRUE(run_summary(once, first).waiting);

  ScriptedConsole s;
  Evaluation evaluation = meal_evaluation();
  for (int i = 0; i < 200; ++i) s.type("5");
  ASSERT_TRUE(run_summary(s, evaluation).waiting);
  EXPECT_EQ(s.terminal.keys_left(), 0u);
  EXPECT_EQ(screen_text(s.console.screen()), screen_text(once.console.screen()));
  EXPECT_EQ(screen_colors(s.console.screen()), screen_colors(once.console.screen()));
}

}  // namespace
}  // namespace forkwise
