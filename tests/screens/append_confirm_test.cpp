// The confirmation screen: its choices, the record they write, and a write
// that cannot be done.

#include "screens/append_confirm.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "append_test_support.h"
#include "screens/append_food.h"
#include "support/dialogue.h"
#include "support/golden.h"

namespace forkwise {
namespace {

using testing::AppendConsole;
using testing::food_records;
using testing::MemoryFoodBase;

using testing::run_append;

// From the warning key to the confirmation screen.
AppendConsole& enter_food(AppendConsole& a, const std::vector<std::string_view>& answers) {
  return a.keys({"y"}).answers(answers);
}

AppendConsole& enter_egg(AppendConsole& a) { return enter_food(a, {"egg", "1", "2", "5", "", "1.5", ""}); }
const char kEggRecord[] = "egg            1    2   5  1.5      ";

TEST(AppendConfirm, ShowsTheEntryUnderItsHeaderAboveTheBox) {
  AppendConsole a;
  enter_food(a, {"aPPle pie", "1 sl", "6", "410", "3", "58", "19"});
  MemoryFoodBase file(food_records(10));
  EXPECT_EQ(run_append(a, file), std::nullopt);
  EXPECT_TRUE(testing::matches_golden(a.console.screen(), "append_confirm.txt"));
  EXPECT_EQ(file.append_calls, 0);  // nothing before the choice
}

TEST(AppendConfirm, ChoicesWriteOrDropTheFoodAndGoOn) {
  struct Case {
    const char* what;
    std::vector<Key> keys;  // at the confirmation, and after
    std::vector<std::string_view> then_answers;
    AppendEnd result;
    int records_added;
    double seconds;  // 3 for each notice shown
  };
  const Case cases[] = {
      {"1 writes and asks for another", {"1", "y"}, {"done"}, AppendEnd::kBackToMenu, 1, 6},
      {"2 writes and goes to the menu", {"2"}, {}, AppendEnd::kBackToMenu, 1, 3},
      {"3 drops it and asks for another", {"3", "y"}, {"done"}, AppendEnd::kBackToMenu, 0, 6},
      {"4 drops it and goes to the menu", {"4"}, {}, AppendEnd::kBackToMenu, 0, 3},
      {"7 ends the program", {"7"}, {}, AppendEnd::kEndProgram, 0, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppendConsole a;
    enter_egg(a);
    a.terminal.add_keys(c.keys);
    a.answers(c.then_answers);
    MemoryFoodBase file(food_records(10));
    EXPECT_EQ(run_append(a, file), c.result);
    std::string expected = food_records(10);
    if (c.records_added == 1) expected += kEggRecord;
    EXPECT_EQ(file.bytes, expected);
    EXPECT_DOUBLE_EQ(a.seconds(), c.seconds);
  }
}

TEST(AppendConfirm, WrittenFoodGoesRightBehindTheLastRecord) {
  struct Case {
    const char* what;
    std::string before;
    std::string after;
  };
  const Case cases[] = {
      {"into an empty file as record 1", "", kEggRecord},
      {"behind 1198 foods as the last one taken", food_records(1198), food_records(1198) + kEggRecord},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppendConsole a;
    enter_egg(a).keys({"2"});
    MemoryFoodBase file(c.before);
    EXPECT_EQ(run_append(a, file), AppendEnd::kBackToMenu);
    EXPECT_EQ(file.bytes, c.after);
  }
}

TEST(AppendConfirm, TheTotalAbortLeavesTheConfirmationInView) {
  AppendConsole a;
  enter_egg(a).keys({"7"});
  MemoryFoodBase file(food_records(10));
  EXPECT_EQ(run_append(a, file), AppendEnd::kEndProgram);
  // As it was while the choice was awaited.
  EXPECT_EQ(screen_text(a.console.screen()), screen_text(a.shown.back()));
  EXPECT_EQ(screen_row(a.console.screen(), 10).substr(7, 9), "\u2551  LAST");
}

TEST(AppendConfirm, OtherKeysBeepAndChangeNothing) {
  AppendConsole a;
  a.keys({"5", "6", "8", "9", "0", "a", Key(1, kEnter), Key(1, kEsc), extended_key(2), "4"});
  MemoryFoodBase file(food_records(10));
  AppendDraft egg{"egg", "1", "2", "5", "", "1.5", ""};
  EXPECT_EQ(confirm_append(a.console, file, egg), AfterConfirm::kReloadDatabase);
  EXPECT_EQ(a.terminal.beeps(), 9);
  ASSERT_FALSE(a.shown.empty());
  for (const auto& screen : a.shown) {
    EXPECT_EQ(screen_text(screen), screen_text(a.shown.front()));
    EXPECT_EQ(screen_colors(screen), screen_colors(a.shown.front()));
  }
  EXPECT_EQ(file.append_calls, 0);
}

TEST(AppendConfirm, AWriteThatFailsIsSaidAndLeavesTheFileWhole) {
  for (const Key choice : {"1", "2"}) {
    SCOPED_TRACE("choice " + choice);
    AppendConsole a;
    enter_egg(a).keys({choice, " "});
    MemoryFoodBase file(food_records(10));
    file.write_error = "FORKBASE cannot be written: No space left on device.";
    // Even choice 1 goes back to the menu: the user must see what was lost.
    EXPECT_EQ(run_append(a, file), AppendEnd::kBackToMenu);
    EXPECT_EQ(file.bytes, food_records(10));
    EXPECT_EQ(file.append_calls, 1);
    const Screen* told = a.showing(23, "THIS ENTRY WAS NOT WRITTEN TO THE DATA BASE.");
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(screen_row(*told, 24), "FORKBASE cannot be written: No space left on device.");
    EXPECT_EQ(screen_row(*told, 25), "PRESS ANY KEY TO CONTINUE.");
    EXPECT_EQ(told->cell(23, 1).foreground, 12);
    EXPECT_EQ(screen_row(*told, 10).substr(0, 7), "       ");  // the box has not moved
    EXPECT_DOUBLE_EQ(a.seconds(), 3.0);
  }
}

// Another program wrote a food of the name after it was typed: the write
// refuses it with the duplicate-name message and writes nothing.
TEST(AppendConfirm, ANameWrittenMeanwhileByAnotherProgramIsRefused) {
  AppendConsole a;
  a.keys({" "});
  MemoryFoodBase file(food_records(2) + kEggRecord);
  EXPECT_FALSE(write_food_record(a.console, file, kEggRecord));
  EXPECT_EQ(file.bytes, food_records(2) + kEggRecord);
  const Screen* told = a.showing(23, "THIS ENTRY WAS NOT WRITTEN TO THE DATA BASE.");
  ASSERT_NE(told, nullptr);
  EXPECT_EQ(screen_row(*told, 24), "THIS FOOD IS ALREADY IN THE DATA BASE.");
}

TEST(AppendConfirm, ADatabaseFilledMeanwhileTakesNothing) {
  AppendConsole a;
  a.keys({"2", " "});
  // Another copy of the program filled it since the room test.
  MemoryFoodBase file(food_records(1199));
  AppendDraft egg{"egg", "1", "2", "5", "", "1.5", ""};
  EXPECT_EQ(confirm_append(a.console, file, egg), AfterConfirm::kReloadDatabase);
  EXPECT_TRUE(a.showed(23, "THE DATA BASE IS FULL."));
  EXPECT_TRUE(a.showed(24, "PRESS ANY KEY TO CONTINUE."));
  EXPECT_EQ(file.append_calls, 0);
  EXPECT_EQ(file.bytes, food_records(1199));
}

// Each of the append's three messages waits for a key typed after it shows:
// one typed ahead (here at once after the key before) is thrown away.
TEST(AppendMessages, KeysTypedAheadAreThrownAwayBeforeTheMessage) {
  const struct {
    const char* message;
    std::string bytes;
    std::string open_error;
    std::string write_error;
    bool to_confirmation;  // the message comes after the choice, not at the start
  } cases[] = {
      {"THE DATA BASE IS FULL.", food_records(1199), "", "", false},
      {"FORKBASE cannot be opened: Permission denied.", "", "FORKBASE cannot be opened: Permission denied.",
       "", false},
      {"THIS ENTRY WAS NOT WRITTEN TO THE DATA BASE.", food_records(10), "",
       "FORKBASE cannot be written: No space left on device.", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    AppendConsole a;
    if (c.to_confirmation) {
      enter_egg(a).keys({"2"});
    } else {
      a.keys({"y"});
    }
    a.s.type_after(std::chrono::milliseconds(0), "xy").keys({" "});
    MemoryFoodBase file(c.bytes);
    file.open_error = c.open_error;
    file.write_error = c.write_error;
    EXPECT_EQ(run_append(a, file), AppendEnd::kBackToMenu);
    EXPECT_EQ(a.terminal.keys_left(), 0u) << "the message took a key typed ahead";
    EXPECT_TRUE(a.showed(23, c.message));
  }
}

// A question whose answer leaves the append or writes takes only a key
// pressed while it is shown: "napple" and Enter typed during the notice's
// 3 seconds (its "n" would leave for the menu), or a choice typed ahead of
// the last-chance box, are thrown away and the question waits.
TEST(AppendQuestions, KeysTypedAheadNeverAnswerThem) {
  const struct {
    const char* question;
    bool to_confirmation;
    std::string ahead;
  } cases[] = {
      {"DO YOU WISH TO CONTINUE?  y/n", false, "napple\r"},
      {"DO YOU WISH TO CONTINUE?  y/n", false, "y"},
      {"the last-chance box", true, "2"},
      {"the last-chance box", true, "7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.question + (" after " + c.ahead));
    AppendConsole a;
    if (c.to_confirmation) {
      enter_egg(a).s.type_after(std::chrono::milliseconds(0), c.ahead);
    } else {
      a.s.type_after(std::chrono::milliseconds(500), c.ahead);
    }
    MemoryFoodBase file(food_records(10));
    EXPECT_EQ(run_append(a, file), std::nullopt) << "a key typed ahead answered";
    EXPECT_EQ(a.terminal.keys_left(), 0u);
    EXPECT_EQ(file.bytes, food_records(10));
    if (c.to_confirmation) {
      EXPECT_EQ(screen_row(a.console.screen(), 7).rfind("     egg ", 0), 0u);
    } else {
      EXPECT_TRUE(testing::matches_golden(a.console.screen(), "append_warning.txt"));
    }
  }
}

}  // namespace
}  // namespace forkwise
