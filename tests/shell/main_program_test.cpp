// The main program driven whole: title, menu, the information screens, the
// reload after APPEND, QUIT and HELP.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "fooddb/food_file.h"
#include "shell/notice.h"
#include "shell/session.h"
#include "shell/start_up.h"
#include "support/dialogue.h"
#include "support/food_base.h"
#include "support/golden.h"
#include "support/scripted.h"

namespace forkwise {
namespace {

const Key kEscKey(1, kEsc);

using testing::food_record;
using testing::MemoryFoodBase;

const std::string kBread = food_record(
    {.name = "bread", .unit = "1 sl", .calories = "80", .protein = "3", .carbohydrate = "15", .fat = "0"});
const std::string kMeat = food_record(
    {.name = "meat", .group = "2", .calories = "55", .protein = "7", .carbohydrate = "0", .fat = "3"});

struct Program {
  ScriptedConsole s;
  MemoryFoodBase file{kBread + kMeat};
  // The ending, or nothing when the program was left waiting for a key.
  std::optional<Ending> run() {
    return testing::until_waiting(
        [&] { return run_guarded(s.console, [&](Console& c) { return run_main_program(c, file); }); });
  }
  const Screen& screen() const { return s.console.screen(); }
};

TEST(MainProgram, TitleScreenWaitsForAnyKey) {
  Program p;
  EXPECT_FALSE(p.run());
  EXPECT_TRUE(testing::matches_golden(p.screen(), "shell_title.txt"));
  EXPECT_EQ(p.file.reads, 0);
  // The version the title shows is the one --version and the package give.
  EXPECT_NE(screen_text(p.screen()).find("Version " FORKWISE_VERSION "  "), std::string::npos)
      << FORKWISE_VERSION;
}

TEST(MainProgram, AnyKeyLoadsTheDataBaseAndShowsTheMenu) {
  Program p;
  p.s.keys({"q"});
  EXPECT_FALSE(p.run());
  EXPECT_EQ(p.file.reads, 1);
  EXPECT_TRUE(testing::matches_golden(p.screen(), "shell_main_menu.txt"));
}

TEST(MainProgram, InformationScreensGoBackToAFreshMenu) {
  struct Case {
    Key choice;
    const char* golden;
  };
  for (const auto& c : {Case{"6", "shell_warranty.txt"}, Case{"8", "shell_tools.txt"}}) {
    Program waiting;
    waiting.s.keys({" ", c.choice});
    EXPECT_FALSE(waiting.run());
    EXPECT_TRUE(testing::matches_golden(waiting.screen(), c.golden));

    // Any key (typed ahead here) goes back to the menu, item 1 highlighted
    // and the screen black again.
    Program back;
    back.s.keys({" ", extended_key(scan::kDown), c.choice, "z"});
    EXPECT_FALSE(back.run());
    EXPECT_TRUE(testing::matches_golden(back.screen(), "shell_main_menu.txt")) << c.golden;
    EXPECT_EQ(back.file.reads, 1) << "the information screens do not reload";
  }
}

TEST(MainProgram, EscAtTheMenuChoosesFoodData) {
  Program p;
  // Esc takes item 1; "done" leaves the food data screen for the menu.
  p.s.keys({" ", kEscKey}).type("done").enter();
  EXPECT_FALSE(p.run());
  EXPECT_TRUE(testing::matches_golden(p.screen(), "shell_main_menu.txt"));
}

TEST(MainProgram, AppendReloadsTheDataBaseWithoutTheTitle) {
  Program p;
  // "n" at the append's warning goes back by the reload; the "7" then
  // reaches the menu, not a title screen.
  p.s.keys({" ", "4", "n", "7"});
  const auto ending = p.run();
  ASSERT_TRUE(ending);
  EXPECT_EQ(*ending, Ending{Exit{0}});
  EXPECT_EQ(p.file.reads, 2);
}

TEST(MainProgram, QuitClearsTheScreenBlackAndEnds) {
  Program p;
  p.s.keys({" ", "6", " ", "7"});  // by the blue warranty screen first
  const auto ending = p.run();
  ASSERT_TRUE(ending);
  EXPECT_EQ(*ending, Ending{Exit{0}});
  for (int row = 1; row <= 25; ++row) {
    ASSERT_EQ(screen_row(p.screen(), row), "") << row;
    for (int column = 1; column <= 80; ++column) ASSERT_EQ(p.screen().cell(row, column).background, 0);
  }
  EXPECT_EQ(p.screen().border(), 0);
}

TEST(MainProgram, HelpHandsOverToForkinfo) {
  Program p;
  p.s.keys({" ", "5"});
  const auto ending = p.run();
  ASSERT_TRUE(ending);
  EXPECT_EQ(*ending, Ending{RunProgram{"forkinfo"}});

  Program missing;
  missing.s.launcher.available = {"forkwise"};
  missing.s.keys({" ", "5", " "});
  const auto failed = missing.run();
  ASSERT_TRUE(failed);
  EXPECT_EQ(*failed, Ending{Exit{1}});
  EXPECT_NE(screen_text(missing.screen()).find("File not found"), std::string::npos);
}

TEST(MainProgram, ReturnToTheMenuEmptiesTheEvaluationOnly) {
  Session session;
  session.food_table.add_record(kBread);
  session.evaluation.work_file.entries.push_back(WorkEntry{"bread", "1 sl", 1, 80, 3, 15, 0, "2"});
  session.evaluation.not_found.names.push_back("toast");
  session.evaluation.mode = EvaluationMode::kRecipe;
  session.evaluation.servings = 4;
  session.evaluation.servings_known = true;

  empty_evaluation_state(session);
  EXPECT_EQ(session.food_table.food_count(), 1);
  EXPECT_EQ(session.evaluation.work_file.count(), 0);
  EXPECT_EQ(session.evaluation.not_found.count(), 0);
  EXPECT_FALSE(session.evaluation.servings_known);
}

// Two meals in one run: two slices of bread and a name not found, back to
// the menu, then one ounce of meat. The second meal's summary, its food
// list (item 2) and its list of names not found (item 5) know nothing of
// the first.
TEST(MainProgram, ASecondMealStartsFromNothing) {
  const auto second_meal = [](std::string_view then) {
    auto p = std::make_unique<Program>();
    p->s.keys({" ", "3"}).type("bread\r2\rxyz\r").keys({kEscKey}).type("done\r\r");
    p->s.type("3").type("meat\r1\rdone\r").type(then);
    EXPECT_FALSE(p->run()) << "the program should be waiting";
    return p;
  };

  const auto summary = second_meal("");
  EXPECT_EQ(testing::text_at(summary->screen(), 6, 7, 5), "   55") << "calories";
  EXPECT_EQ(testing::text_at(summary->screen(), 7, 7, 5), "    7") << "protein";
  EXPECT_EQ(testing::text_at(summary->screen(), 7, 42, 5), "  0.0") << "bread exchanges";
  EXPECT_EQ(testing::text_at(summary->screen(), 8, 42, 5), "  1.0") << "meat exchanges";

  const auto list = second_meal("2n");
  EXPECT_EQ(testing::text_at(list->screen(), 8, 4, 15), "meat           ");
  EXPECT_EQ(testing::text_at(list->screen(), 9, 4, 15), std::string(15, ' '));

  // With no names to report, item 5 goes straight back to the summary menu.
  const auto not_found = second_meal("5");
  EXPECT_EQ(screen_text(not_found->screen()).find("hard copy"), std::string::npos);
  EXPECT_EQ(testing::text_at(not_found->screen(), 6, 7, 5), "   55");
}

TEST(Notice, ProseFitsTheBox) {
  for (const auto line : kNoticeProse) EXPECT_LE(line.size(), 75u) << line;
}

}  // namespace
}  // namespace forkwise
