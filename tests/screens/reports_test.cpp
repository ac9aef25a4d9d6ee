// The summary menu's reports: the bytes each sends to the printer and what
// each shows, on a small meal and a small recipe.
#include "screens/reports.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "nutrition/totals.h"
#include "nutrition/unit_text.h"
#include "platform/program.h"
#include "screens/totals_screens.h"
#include "support/dialogue.h"
#include "support/golden.h"
#include "support/scripted.h"
#include "text/number_format.h"

namespace forkwise {
namespace {

using testing::matches_golden;
using testing::matches_golden_bytes;
using testing::visible_bytes;

WorkEntry food(std::string name, std::string unit, int group, float calories, float protein,
               float carbohydrate, float fat, std::string quantity) {
  name.resize(15, ' ');
  return {name, unit, static_cast<float>(group), calories, protein, carbohydrate, fat, quantity};
}

// Bread 2.5 and no fruit; 1.5 eggs of 75 kcal make 112 kcal on the list.
Evaluation meal() {
  Evaluation evaluation;
  evaluation.mode = EvaluationMode::kMeal;
  evaluation.work_file.entries = {
      food("bread, white", "1 sl ", 1, 70, 2, 15, 1, "2.5"),
      food("egg, boiled", "1 ea ", 2, 75, 7, 0, 5, "1.5"),
  };
  return evaluation;
}

// Three foods, so the index card ends on a line of one; units with a
// fraction, a decimal and a whole number; four servings.
Evaluation recipe() {
  Evaluation evaluation;
  evaluation.mode = EvaluationMode::kRecipe;
  evaluation.work_file.entries = {
      food("flour", "1/2 c", 1, 200, 6, 42, 1, "3"),
      food("butter", ".5 oz", 3, 100, 0, 0, 11, "3"),
      food("milk, skim", "1 cup", 4, 86, 8, 12, 0, "2"),
  };
  evaluation.servings = 4;
  evaluation.servings_known = true;
  return evaluation;
}

// What reached the printer by the next wait for a key (the summary menu's,
// in the program).
std::string printed_by_next_wait(ScriptedConsole& s) {
  try {
    s.console.wait_key();
  } catch (const ScriptExhausted&) {
  }
  return s.printed();
}

std::string crlf_lines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

// ---- Summary totals ----

TEST(SummaryTotals, MealAndRecipeStreams) {
  struct Case {
    const char* golden;
    Evaluation (*evaluation)();
  };
  for (const Case& c : {Case{"reports_summary_meal.prn", meal}, Case{"reports_summary_recipe.prn", recipe}}) {
    SCOPED_TRACE(c.golden);
    ScriptedConsole s;
    Evaluation evaluation = c.evaluation();
    s.type("Sunday").enter();
    print_summary_totals(s.console, evaluation);
    EXPECT_EQ(screen_row(s.console.screen(), 4),
              std::string(19, ' ') + "What is the name of this summary? Sunday");
    EXPECT_TRUE(matches_golden_bytes(printed_by_next_wait(s), c.golden));
  }
}

// A recipe's summary says it is one serving, and of how many; a meal's title
// is the plain TOTALS.
TEST(SummaryTotals, ARecipeSaysItIsOneServingOfHowMany) {
  const struct {
    float servings;
    const char* title;
  } cases[] = {
      {1, "TOTALS OF ONE SERVING - THE RECIPE MAKES 1 SERVING"},
      {1.5F, "TOTALS OF ONE SERVING - THE RECIPE MAKES 1.5 SERVINGS"},
      {9999, "TOTALS OF ONE SERVING - THE RECIPE MAKES 9999 SERVINGS"},
  };
  for (const auto& c : cases) {
    ScriptedConsole s;
    Evaluation evaluation = recipe();
    evaluation.servings = c.servings;
    s.type("chili").enter();
    print_summary_totals(s.console, evaluation);
    const std::string printed = printed_by_next_wait(s);
    const std::size_t title = printed.find(c.title);
    ASSERT_NE(title, std::string::npos) << printed;
    // A line of its own, after the tab stops.
    EXPECT_EQ(printed.find("\r\n", title), title + std::string(c.title).size());
    EXPECT_EQ(printed.find_first_not_of(' ', printed.rfind('\0', title) + 1), title);
  }
}

// The name is typed after the prompt on row 4 and takes what fits there (26
// characters from column 54); it is printed on one line.
TEST(SummaryTotals, LongNameIsCutAtTheEndOfItsRow) {
  ScriptedConsole s;
  Evaluation evaluation = meal();
  s.type(std::string(100, 'n')).enter();
  print_summary_totals(s.console, evaluation);
  EXPECT_EQ(printed_by_next_wait(s).substr(0, 28), crlf_lines({std::string(26, 'n')}));
  EXPECT_EQ(screen_row(s.console.screen(), 5), "");
}

// ---- Food list ----

TEST(FoodList, HardCopyAfterARefusedKey) {
  ScriptedConsole s;
  Evaluation evaluation = meal();
  s.keys({extended_key(scan::kDown)}).type("xY ");
  show_food_list(s.console, evaluation);
  EXPECT_EQ(s.terminal.beeps(), 2);
  EXPECT_TRUE(matches_golden(s.console.screen(), "reports_food_list.txt"));
  EXPECT_TRUE(matches_golden_bytes(printed_by_next_wait(s), "reports_food_list.prn"));
}

TEST(FoodList, WithoutHardCopyNothingIsPrinted) {
  for (const char* answer : {"n", "N"}) {
    ScriptedConsole s;
    Evaluation evaluation = meal();
    s.type(answer).type(" ");
    show_food_list(s.console, evaluation);
    EXPECT_EQ(printed_by_next_wait(s), "") << answer;
    EXPECT_EQ(screen_row(s.console.screen(), 9).substr(0, 71),
              "║  egg, boiled       1.5   1 ea       2   112      10.5    0.0    7.5");
  }
}

// A list of `count` foods, "food 1" to "food <count>", one unit of each.
Evaluation long_list(int count) {
  Evaluation evaluation;
  for (int i = 1; i <= count; ++i) {
    evaluation.work_file.entries.push_back(food("food " + std::to_string(i), "1 oz ", 2, 55, 7, 0, 3, "1"));
  }
  return evaluation;
}

// A list longer than the frame pages inside it, 17 foods a page, with PgDn
// and PgUp said on its bottom line; the pages stop at the first and the
// last, and any other key goes on.
TEST(FoodList, ALongListPagesInsideItsFrame) {
  const Key down = extended_key(scan::kPgDn);
  const Key up = extended_key(scan::kPgUp);
  struct Case {
    const char* what;
    std::vector<Key> keys;   // after the answer "n"
    const char* first_food;  // on row 8; nullptr when the list was left
    const char* golden;
  };
  const Case cases[] = {
      {"the first page", {}, "food 1 ", "reports_food_list_first_page.txt"},
      {"PgUp on the first page", {up}, "food 1 ", nullptr},
      {"the second page", {down}, "food 18 ", nullptr},
      {"the last page", {down, down}, "food 35 ", "reports_food_list_last_page.txt"},
      {"PgDn on the last page", {down, down, down}, "food 35 ", nullptr},
      {"back a page", {down, down, up}, "food 18 ", nullptr},
      {"back to the first", {down, up}, "food 1 ", nullptr},
      {"any other key goes on", {down, " "}, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedConsole s;
    const Evaluation evaluation = long_list(40);
    s.type("n");
    s.terminal.add_keys(c.keys);
    const bool left = testing::until_waiting([&] { show_food_list(s.console, evaluation); });
    ASSERT_EQ(left, c.first_food == nullptr);
    if (left) continue;
    const Screen& screen = s.console.screen();
    EXPECT_EQ(screen_row(screen, 8).substr(0, std::string(c.first_food).size() + 5),
              std::string("║  ") + c.first_food);
    if (c.golden) {
      EXPECT_TRUE(matches_golden(screen, c.golden));
    }
    // Nothing scrolled: the banner and the heading stay.
    EXPECT_EQ(screen_row(screen, 6).substr(0, 18), "╔══FOOD NAME");
  }
}

// Seventeen foods fill the frame's rows without a page hint; the hard copy
// of a long list holds every food once, in order.
TEST(FoodList, SeventeenFoodsFitOnePageAndAHardCopyHoldsThemAll) {
  ScriptedConsole one_page;
  const Evaluation seventeen = long_list(17);
  one_page.type("n");
  ASSERT_FALSE(testing::until_waiting([&] { show_food_list(one_page.console, seventeen); }));
  EXPECT_EQ(screen_row(one_page.console.screen(), 24).substr(0, 12), "║  food 17");
  EXPECT_EQ(screen_row(one_page.console.screen(), 25).find("PgDn"), std::string::npos);
  EXPECT_EQ(screen_row(one_page.console.screen(), 6).substr(0, 18), "╔══FOOD NAME");

  ScriptedConsole s;
  const Evaluation fifty = long_list(50);
  s.type("y ");
  show_food_list(s.console, fifty);
  const std::string bytes = printed_by_next_wait(s);
  std::size_t at = 0;
  for (int i = 1; i <= 50; ++i) {
    std::string name = "food " + std::to_string(i);
    name.resize(15, ' ');
    const std::size_t found = bytes.find(name + "\t", at);
    ASSERT_NE(found, std::string::npos) << name;
    at = found + 1;
    EXPECT_EQ(bytes.find(name + "\t", at), std::string::npos) << name << " twice";
  }
}

TEST(FoodList, EmptyWorkFile) {
  ScriptedConsole s;
  Evaluation evaluation;
  s.type("y ");
  show_food_list(s.console, evaluation);
  EXPECT_EQ(screen_row(s.console.screen(), 8).substr(0, 26), "║  NO ENTRY IN WORK FILE");
  EXPECT_EQ(visible_bytes(printed_by_next_wait(s)),
            "FOOD NAME             QTY.  UNITS GROUP CALORIES PROTEIN   CARB.   FAT        "
            "<13><10><10><27><");
}

TEST(FoodList, QuantityBeyondASingleIsListedAsTheTotalsCountIt) {
  // "9e99" is a quantity of four characters, so the entry takes it; the
  // totals count it as the largest single value, and so does the list: a
  // food of no calories then lists 0 of everything, as it added, not "nan".
  ScriptedConsole s;
  Evaluation evaluation;
  evaluation.work_file.entries = {food("salt", "1 ts ", 7, 0, 0, 0, 0, "9e99")};
  s.type("y ");
  show_food_list(s.console, evaluation);
  const std::string bytes = printed_by_next_wait(s);
  const std::string line = "salt           \t" + format_number(std::numeric_limits<float>::max()) +
                           "\t1 ts \t 7 \t 0 \t   0.0\t   0.0\t   0.0";
  EXPECT_NE(bytes.find(line), std::string::npos) << visible_bytes(bytes);
}

// ---- Recipe, full size and index card ----

TEST(Recipe, FullSizeAndIndexCardStreams) {
  struct Case {
    const char* golden;
    void (*report)(Console&, const Evaluation&);
  };
  for (const Case& c : {Case{"reports_recipe_full.prn", print_recipe_full},
                        Case{"reports_recipe_card.prn", print_recipe_card}}) {
    SCOPED_TRACE(c.golden);
    ScriptedConsole s;
    Evaluation evaluation = recipe();
    s.type("Pancakes").enter();
    c.report(s.console, evaluation);
    EXPECT_EQ(screen_row(s.console.screen(), 4),
              std::string(19, ' ') + "What is the name of this recipe? Pancakes");
    EXPECT_TRUE(matches_golden_bytes(printed_by_next_wait(s), c.golden));
  }
}

// A name of a FORKBASE edited by hand may hold any byte: none of them
// reaches the printer as a command (ESC K here would take the bytes after
// it as graphics), and the report goes on to its end.
TEST(Reports, AControlByteInANameIsPrintedAsAMark) {
  struct Case {
    const char* what;
    void (*report)(Console&, const Evaluation&);
    const char* keys;
  };
  const Case cases[] = {
      {"food list", show_food_list, "Y "},
      {"recipe", print_recipe_full, "Pancakes\r"},
      {"index card", print_recipe_card, "Pancakes\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedConsole s;
    Evaluation evaluation = recipe();
    evaluation.work_file.entries[0].name = "Br\x1BK\x07\x7F       ";
    evaluation.work_file.entries[0].unit = "1\x0C  ";
    s.type(c.keys);
    c.report(s.console, evaluation);
    const std::string printed = printed_by_next_wait(s);
    EXPECT_NE(printed.find("Br?K??"), std::string::npos) << visible_bytes(printed);
    EXPECT_EQ(printed.find("Br\x1B"), std::string::npos);
    EXPECT_EQ(printed.find("\x0C"), std::string::npos) << "a unit's form feed would end the page";
    EXPECT_NE(printed.find("milk, skim"), std::string::npos) << "the report goes on to its end";
  }
}

TEST(Recipe, EmptyWorkFileStillSendsTheFrame) {
  struct Case {
    void (*report)(Console&, const Evaluation&);
    const char* bytes;
  };
  const Case cases[] = {
      {print_recipe_full, "   Soup<13><10><27>D<3><10><19>&-6<0><13><10><27>D<0><10><27><"},
      {print_recipe_card, "<15><27>0   Soup<13><10><27>D<3><10><19>&-6<0><13><10><18><27>2<27>D<0><10><27><"},
  };
  for (const Case& c : cases) {
    ScriptedConsole s;
    Evaluation evaluation;
    s.type("Soup").enter();
    c.report(s.console, evaluation);
    EXPECT_EQ(screen_row(s.console.screen(), 5), "NO ENTRY IN WORK FILE");
    EXPECT_EQ(visible_bytes(printed_by_next_wait(s)), c.bytes);
  }
}

TEST(Recipe, IndexCardOfAnEvenCountEndsItsLastLine) {
  ScriptedConsole s;
  Evaluation evaluation = recipe();
  evaluation.work_file.entries.pop_back();
  s.type("Pair").enter();
  print_recipe_card(s.console, evaluation);
  const std::string bytes = visible_bytes(printed_by_next_wait(s));
  EXPECT_NE(bytes.find("butter         <13><10><18>"), std::string::npos) << bytes;
}

// After an index card of an odd count the printer's head is back at the
// left margin: the reports that follow it start there, and the copy of the
// screen's title row is not broken by a line end the printer's column count
// put in (read back as paper shows them by forkprint --text).
TEST(Recipe, ReportsAfterAnIndexCardOfAnOddCountStartAtTheLeftMargin) {
  ScriptedConsole s;
  Evaluation evaluation = recipe();
  s.type("Pancakes").enter().type("Afternoon snack").enter().type("Afternoon snack").enter();
  print_recipe_card(s.console, evaluation);
  print_screen(s.console, evaluation);
  print_summary_totals(s.console, evaluation);
  const std::string stream = printed_by_next_wait(s);

  std::string path = (std::filesystem::temp_directory_path() / "forkwise-odd-card-XXXXXX").string();
  const int fd = ::mkstemp(path.data());
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, stream.data(), stream.size()), static_cast<ssize_t>(stream.size()));
  ::close(fd);
  std::string text;
  if (FILE* pipe = ::popen((std::string(FORKWISE_BINARY_DIR) + "/forkprint --text " + path).c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0);
  }
  std::filesystem::remove(path);

  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  const auto has_line = [&](const std::string& wanted) {
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
  };
  // The summary's name line, and the copy's title row whole on its line.
  EXPECT_TRUE(has_line("Afternoon snack")) << text;
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.rfind(std::string(29, ' ') + "Totals for Afternoon snack", 0) == 0;
  })) << text;
}

// ---- Not found ----

TEST(NotFound, HardCopyListsEveryName) {
  ScriptedConsole s;
  Evaluation evaluation = meal();
  evaluation.not_found.names = {"pancake mix    ", "maple syrupp   "};
  s.type("?y ");
  show_not_found(s.console, evaluation);
  EXPECT_EQ(s.terminal.beeps(), 1);
  const Screen& screen = s.console.screen();
  EXPECT_EQ(screen_row(screen, 1), "Do you want a hard copy? y/n");
  EXPECT_EQ(screen_row(screen, 2), "pancake mix");
  EXPECT_EQ(screen_row(screen, 3), "maple syrupp");
  EXPECT_EQ(screen_row(screen, 25), "Strike space bar to continue.");
  EXPECT_TRUE(matches_golden_bytes(printed_by_next_wait(s), "reports_not_found.prn"));
}

TEST(NotFound, WithoutHardCopyOrWithoutNames) {
  {
    ScriptedConsole s;
    Evaluation evaluation;
    evaluation.not_found.names = {"pancake mix    "};
    s.type("n ");
    show_not_found(s.console, evaluation);
    EXPECT_EQ(screen_row(s.console.screen(), 2), "pancake mix");
    EXPECT_EQ(printed_by_next_wait(s), "");
  }
  {
    // Only the screen is cleared: no question, no key taken.
    ScriptedConsole s;
    Evaluation evaluation;
    s.console.print_text("totals");
    s.type("y");
    show_not_found(s.console, evaluation);
    EXPECT_EQ(screen_text(s.console.screen()), screen_text(Screen{}));
    EXPECT_EQ(s.terminal.keys_left(), 1u);
    EXPECT_EQ(printed_by_next_wait(s), "");
  }
}

// ---- Print this screen ----

// The totals screen from row 4 on, drawn as the summary draws it.
void draw_totals_screen(Console& console, Evaluation evaluation) {
  console.color(6);
  console.locate(4, 1);
  if (evaluation.mode == EvaluationMode::kMeal) {
    draw_totals_box(console);
    show_totals(console, totals_of(evaluation.work_file.entries), 0);
    return;
  }
  draw_servings_box(console);
  show_totals(console, totals_of(evaluation.work_file.entries), 0);
  console.locate(11, 45);
  console.print_text(format_number(evaluation.servings));
  show_totals(console, per_serving(totals_of(evaluation.work_file.entries), evaluation.servings), 6);
}

TEST(PrintScreen, MealAndRecipeCopies) {
  struct Case {
    const char* golden;
    Evaluation (*evaluation)();
    int lines;
  };
  for (const Case& c :
       {Case{"reports_screen_meal.prn", meal, 8}, Case{"reports_screen_recipe.prn", recipe, 14}}) {
    SCOPED_TRACE(c.golden);
    ScriptedConsole s;
    Evaluation evaluation = c.evaluation();
    draw_totals_screen(s.console, evaluation);
    s.type("Sunday").enter();
    print_screen(s.console, evaluation);
    EXPECT_EQ(screen_row(s.console.screen(), 4), std::string(29, ' ') + "Totals for Sunday");
    const std::string bytes = printed_by_next_wait(s);
    EXPECT_TRUE(matches_golden_bytes(bytes, c.golden));
    int line_ends = 0;
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 1))
      ++line_ends;
    EXPECT_EQ(line_ends, c.lines);
  }
}

TEST(PrintScreen, WhatThePromptWroteOverTheBoxIsPutBack) {
  ScriptedConsole s;
  Evaluation evaluation = meal();
  draw_totals_screen(s.console, evaluation);
  const Screen drawn = s.console.screen();
  // A name that fills its row of the box, first refused for its comma (the
  // "Redo from start" lands in the box too).
  const std::string name(120, 'w');
  s.type("a, b").enter().type(name).enter();
  print_screen(s.console, evaluation);

  const Screen& screen = s.console.screen();
  for (int row = 5; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(screen.cell(row, column), drawn.cell(row, column)) << row << "," << column;
    }
  }
  // The title is cut at column 78, the last one the copy shows.
  const std::string title = ("Totals for " + name).substr(0, 49);
  EXPECT_EQ(screen_row(screen, 4), std::string(29, ' ') + title);
  const std::string bytes = printed_by_next_wait(s);
  EXPECT_EQ(bytes.substr(0, 80), std::string(29, ' ') + title + "\r\n");
  std::string box_top;
  for (int column = 1; column <= 78; ++column) box_top += static_cast<char>(drawn.screen_char(5, column));
  EXPECT_EQ(bytes.substr(80, 81), box_top + "\xBB\r\n");
}

// ---- Unit texts ----

TEST(UnitAmount, FractionsReachTheAmountColumn) {
  struct Case {
    const char* unit;
    const char* quantity;
    const char* amount;
  };
  const Case cases[] = {
      {"1 cup", "2", "  2.00"},
      {".5 oz", "3", "  1.50"},
      {"1/2 c", "1", "  0.50"},
      {"1 1/2", "3", "  4.50"},
  };
  for (const Case& c : cases) {
    ScriptedConsole s;
    Evaluation evaluation;
    evaluation.work_file.entries = {food("oats", c.unit, 1, 100, 4, 18, 2, c.quantity)};
    s.type("r").enter();
    print_recipe_full(s.console, evaluation);
    const std::string bytes = printed_by_next_wait(s);
    const std::string word = split_unit(c.unit).word;
    EXPECT_NE(bytes.find("\t" + std::string(c.amount) + "\t" + word + "\toats"), std::string::npos)
        << c.unit << ": " << visible_bytes(bytes);
  }
}

// ---- One job per report ----

// Every report that prints is one job of its own, complete when the report
// returns: a print command gets the end of its input then, not at the
// program's end (and its failure is reported then).
TEST(Reports, EachPrintedReportEndsItsJobBeforeReturning) {
  struct Case {
    const char* label;
    void (*report)(Console&, const Evaluation&);
    const char* keys;
  };
  const Case cases[] = {
      {"summary totals", print_summary_totals, "Sunday\r"},
      {"food list", show_food_list, "y "},
      {"full size", print_recipe_full, "Stew\r"},
      {"index card", print_recipe_card, "Stew\r"},
      {"not found", show_not_found, "y "},
      {"screen copy", print_screen, "Sunday\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScriptedConsole s;
    Evaluation evaluation = recipe();
    evaluation.not_found.names = {"pancake mix    "};
    s.type(c.keys);
    c.report(s.console, evaluation);
    EXPECT_EQ(s.printer_jobs, 1);
    EXPECT_NE(s.printed(), "");
  }
}

// ---- Printer faults ----

TEST(Reports, PrinterFaultStopsTheProgramWithItsMessage) {
  struct Case {
    const char* label;
    void (*report)(Console&, const Evaluation&);
    const char* keys;
    PrinterFaultKind fault;
    const char* message;
  };
  const Case cases[] = {
      {"summary totals, no printer", print_summary_totals, "s\r", PrinterFaultKind::kUnavailable,
       "Device unavailable"},
      {"food list", show_food_list, "y", PrinterFaultKind::kFault, "Device fault"},
      {"index card", print_recipe_card, "", PrinterFaultKind::kOutOfPaper, "Out of paper"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScriptedConsole s;
    Evaluation evaluation = recipe();
    s.printer_fault = c.fault;
    s.type(c.keys).type("k");  // "k" answers "Hit any key to return to system"
    const Ending ending = run_guarded(s.console, [&](Console& console) {
      c.report(console, evaluation);
      console.wait_key();  // the summary menu's wait
      return Exit{0};
    });
    EXPECT_EQ(ending, Ending{Exit{1}});
    EXPECT_EQ(s.terminal.keys_left(), 0u);
    const std::string screen = screen_text(s.console.screen());
    // On a row of its own, from column 1.
    EXPECT_NE(("\n" + screen).find("\n" + std::string(c.message) + "   "), std::string::npos) << screen;
    EXPECT_NE(screen.find("Hit any key to return to system"), std::string::npos);
    EXPECT_EQ(s.printed(), "");
  }
}

}  // namespace
}  // namespace forkwise
