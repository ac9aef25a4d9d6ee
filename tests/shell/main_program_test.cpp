// The main program driven whole: title, menu, the information screens, the
// reload after APPEND, QUIT and HELP.
#include <gtest/gtest.h>

#include <optional>

#include "console/scripted.h"
#include "fooddb/food_file.h"
#include "nutrition/session.h"
#include "shell/notice.h"
#include "shell/start_up.h"
#include "support/dialogue.h"
#include "support/golden.h"

namespace forkwise {
namespace {

const Key kEscKey(1, kEsc);

std::string field(std::string_view text, std::size_t width, bool right = false) {
  std::string padding(width - text.size(), ' ');
  return right ? padding + std::string(text) : std::string(text) + padding;
}

// One FORKBASE record: name 15, unit 5, group 1, calories 4, protein 2,
// carbohydrate 3, fat 2, reserved 4.
std::string record(std::string_view name, std::string_view unit, std::string_view numbers) {
  return field(name, 15) + field(unit, 5) + std::string(numbers) + "    ";
}

// FORKBASE in memory, counting the loads.
class MemoryFoodFile : public FoodFile {
 public:
  std::optional<FoodFileContents> read(std::uint64_t max_bytes, std::string*) override {
    ++reads;
    return FoodFileContents{bytes.size(), bytes.substr(0, static_cast<std::size_t>(max_bytes))};
  }
  std::optional<std::uint64_t> length(std::string*) override { return bytes.size(); }
  FoodFileResult append_record(std::string_view line) override {
    bytes += line;
    return {true, {}};
  }
  std::string bytes = record("bread", "1 sl", "1  80 3 15 0") + record("meat", "1 oz", "2  55 7  0 3");
  int reads = 0;
};

struct Program {
  ScriptedConsole s;
  MemoryFoodFile file;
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
  session.food_table.add_record(record("bread", "1 sl", "1  80 3 15 0"));
  session.work_file.entries.push_back(WorkEntry{"bread", "1 sl", 1, 80, 3, 15, 0, "2"});
  session.not_found.names.push_back("toast");
  session.picker_choice = "bread";
  session.totals.nutrient_totals.calories = 160;
  session.totals.group_subtotals[0].calories = 160;
  session.totals.exchange_totals.bread = 2;
  session.mode = EvaluationMode::kRecipe;

  empty_evaluation_state(session);
  EXPECT_EQ(session.food_table.food_count(), 1);
  EXPECT_EQ(session.work_file.count(), 0);
  EXPECT_EQ(session.not_found.count(), 0);
  EXPECT_TRUE(session.picker_choice.empty());
  EXPECT_EQ(session.totals.nutrient_totals.calories, 0);
  EXPECT_EQ(session.totals.group_subtotals[0].calories, 0);
  EXPECT_EQ(session.totals.exchange_totals.bread, 0);
}

TEST(Notice, ProseFitsTheBox) {
  for (const auto line : kNoticeProse) EXPECT_LE(line.size(), 75u) << line;
}

}  // namespace
}  // namespace forkwise
