#include "screens/food_list.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "nutrition/totals.h"
#include "screens/summary.h"
#include "support/dialogue.h"
#include "support/food_base.h"
#include "support/golden.h"
#include "support/scripted.h"

namespace forkwise {
namespace {

using testing::food_record;
using testing::padded_name;

// A few foods: two sharing "ap" for the picker, one with capitals after its
// first letter (the append allows that), one of a group that does not exist.
// The food table and the evaluation, as the main program holds them.
struct MainState {
  FoodTable food_table;
  Evaluation evaluation;
};

MainState fixture_session() {
  MainState session;
  FoodTable& table = session.food_table;
  for (const auto& food : {
           testing::TestFood{"apple", "1 sm", "6", "77", ".4", "21", ".3"},
           testing::TestFood{"applesauce", ".5 c", "6", "51", ".2", "14", ".1"},
           testing::TestFood{"bread white", "1 sl", "1", "66", "2", "12", "1"},
           testing::TestFood{"tuna IN OIL", "3 oz", "2", "168", "25", "0", "7"},
           testing::TestFood{"mystery", "1 ea", "9", "100", "1", "1", "1"},
       }) {
    table.add_record(food_record(food));
  }
  return session;
}

struct ListRun {
  bool waiting = false;  // the dialogue waits for a key the script does not have
};
// The list, then the summary it leads to, as the main program's loop runs them.
ListRun run_list(Console& console, MainState& session) {
  const bool left = testing::until_waiting([&] {
    session.evaluation = enter_food_list(console, session.food_table, session.evaluation.mode);
    show_summary(console, session.evaluation);
  });
  return {!left};
}

// The keys that end a meal's list at the name prompt and leave its summary
// (Enter there is item 7, back to the main menu).
constexpr const char* kFinish = "done\r\r";

// What the quantity note place (row 18 from column 64) showed at each
// update, with its colour: a note lives only during its pause.
struct Note {
  std::string text;
  int color;
};
void watch_notes(ScriptedTerminal& terminal, std::vector<Note>& notes) {
  terminal.watch = [&notes](const Screen& screen) {
    std::string text = testing::text_at(screen, 18, 64, 16);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (!text.empty()) notes.push_back({text, screen.cell(18, 64).foreground});
  };
}

TEST(FoodListEntry, FoundFoodShowsItsDataAndAsksTheQuantity) {
  ScriptedConsole s;
  MainState session = fixture_session();
  s.type("Apple").enter();
  ASSERT_TRUE(run_list(s.console, session).waiting);
  EXPECT_TRUE(testing::matches_golden(s.console.screen(), "foodlist_found.txt"));
  // Typing goes over the underscores.
  EXPECT_EQ(s.console.cursor_row(), 18);
  EXPECT_EQ(s.console.cursor_column(), 53);
  EXPECT_EQ(session.evaluation.work_file.count(), 0);
}

TEST(FoodListEntry, NotFoundNameOpensThePicker) {
  ScriptedConsole s;
  MainState session = fixture_session();
  s.type("apple").enter().type("2").enter().type("app").enter();
  ASSERT_TRUE(run_list(s.console, session).waiting);
  EXPECT_TRUE(testing::matches_golden(s.console.screen(), "foodlist_picker.txt"));
}

// After Esc the suggestions go: left standing they would read as the next
// name's.
TEST(FoodListEntry, EscapedNameIsReportedAndTheSuggestionsCleared) {
  ScriptedConsole s;
  MainState session = fixture_session();
  s.type("aple").enter().keys({Key(1, kEsc)});
  ASSERT_TRUE(run_list(s.console, session).waiting);
  const Screen& screen = s.console.screen();
  EXPECT_EQ(screen_row(screen, 25),
            "NO  " + padded_name("aple") + "     PLEASE CHECK THE FOOD LIST. TYPE done TO TOTAL OR QUIT");
  EXPECT_EQ(screen_row(screen, 18), "ENTER FOOD NAME");
  EXPECT_EQ(screen_row(screen, 20), "");
  for (int row = 4; row <= 16; ++row) EXPECT_EQ(screen_row(screen, row), "") << row;
  EXPECT_EQ(screen.screen_char(17, 1), 205);  // the rules stay
  EXPECT_EQ(screen.screen_char(3, 79), 205);
  EXPECT_EQ(screen.cell(25, 5).foreground, 4);
  EXPECT_EQ(screen.cell(25, 25).foreground, 3);

  // The list, once done, holds the name among those not found.
  ScriptedConsole done;
  done.type("aple").enter().keys({Key(1, kEsc)}).type(kFinish);
  ASSERT_FALSE(run_list(done.console, session).waiting);
  EXPECT_EQ(session.evaluation.not_found.names, std::vector<std::string>{padded_name("aple")});
}

TEST(FoodListEntry, QuantityAnswers) {
  struct Case {
    const char* answer;
    const char* note;           // the refusal shown, or nullptr
    bool appended;              // false: the list ended without the food
    const char* quantity_text;  // of the entry (after a refusal the answer "3")
    float calories;             // the meal's total
  };
  const Case cases[] = {
      {"1.25", nullptr, true, "1.25", 96.25f},
      {".5", nullptr, true, ".5", 38.5f},
      {"", nullptr, true, "", 0},
      {"-1", nullptr, true, "-1", -77},
      {"1/2", "Use decimals!", true, "3", 231},
      {"100.5", "4 digit maximum!", true, "3", 231},
      {"12345", "4 digit maximum!", true, "3", 231},
      {"1/234", "4 digit maximum!", true, "3", 231},
      // Only digits, one point and a leading minus make a quantity: any
      // other text would be read as a number nobody typed.
      {"two", "Not a number!", true, "3", 231},
      {"\xAB", "Not a number!", true, "3", 231},  // "½" as the keyboard gives it
      {"1c", "Not a number!", true, "3", 231},
      {"1e1", "Not a number!", true, "3", 231},
      {"9e99", "Not a number!", true, "3", 231},
      {"-1e5", "Not a number!", true, "3", 231},
      {"Done", "Not a number!", true, "3", 231},
      {"1.2.", "Not a number!", true, "3", 231},
      {"--1", "Not a number!", true, "3", 231},
      {"1-", "Not a number!", true, "3", 231},
      {"+1", "Not a number!", true, "3", 231},
      {"1 5", "Not a number!", true, "3", 231},
      {"-", "Not a number!", true, "3", 231},
      {".", "Not a number!", true, "3", 231},
      {"12.", nullptr, true, "12.", 924},
      {"-.5", nullptr, true, "-.5", -38.5f},
      {"9999", nullptr, true, "9999", 769923},
      {"-999", nullptr, true, "-999", -76923},
      {"done", nullptr, false, "", 0},
      {"DONE", nullptr, false, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("answer '") + c.answer + "'");
    ScriptedConsole s;
    std::vector<Note> notes;
    watch_notes(s.terminal, notes);
    MainState session = fixture_session();
    std::string script = std::string("apple\r") + c.answer + "\r";
    if (c.note) script += "3\r";
    if (c.appended) script += "done\r";
    script += "\r";
    s.type(script);
    const auto start = s.clock.monotonic_now();
    const ListRun run = run_list(s.console, session);
    ASSERT_FALSE(run.waiting);

    ASSERT_EQ(session.evaluation.work_file.count(), c.appended ? 1 : 0);
    if (c.appended) {
      EXPECT_EQ(session.evaluation.work_file.entries[0].quantity_text, c.quantity_text);
    }
    EXPECT_FLOAT_EQ(totals_of(session.evaluation.work_file.entries).nutrients.calories, c.calories);
    if (c.note) {
      ASSERT_EQ(notes.size(), 1u);
      EXPECT_EQ(notes[0].text, c.note);
      EXPECT_EQ(notes[0].color, 14);
      EXPECT_EQ(s.clock.monotonic_now() - start, std::chrono::seconds(2));
    } else {
      EXPECT_TRUE(notes.empty());
    }
  }
}

TEST(FoodListEntry, RefusedQuantityIsAskedAgainInPlace) {
  ScriptedConsole s;
  MainState session = fixture_session();
  s.type("apple").enter().type("1/2").enter();
  ASSERT_TRUE(run_list(s.console, session).waiting);
  const Screen& screen = s.console.screen();
  EXPECT_EQ(screen_row(screen, 18), "                                   How many- 1 sm ?");
  EXPECT_EQ(s.console.cursor_row(), 18);
  EXPECT_EQ(s.console.cursor_column(), 53);
  EXPECT_EQ(screen.cell(18, 53).foreground, 6);
}

TEST(FoodListEntry, NameChosenInThePickerIsAskedItsQuantity) {
  ScriptedConsole s;
  MainState session = fixture_session();
  // "aple" is not there; Down and Enter choose the second suggestion.
  s.type("aple").enter().keys({extended_key(scan::kDown), Key(1, kEnter)}).type("2").enter().type(kFinish);
  const ListRun run = run_list(s.console, session);
  ASSERT_FALSE(run.waiting);
  EXPECT_EQ(session.evaluation.not_found.names, std::vector<std::string>{padded_name("aple")});
  ASSERT_EQ(session.evaluation.work_file.count(), 1);
  const WorkEntry& entry = session.evaluation.work_file.entries[0];
  EXPECT_EQ(entry.name, padded_name("applesauce"));
  EXPECT_EQ(entry.unit, ".5 c ");
  EXPECT_FLOAT_EQ(entry.group, 6);
  EXPECT_FLOAT_EQ(entry.calories, 51);
  EXPECT_FLOAT_EQ(entry.protein, .2f);
  EXPECT_FLOAT_EQ(entry.carbohydrate, 14);
  EXPECT_FLOAT_EQ(entry.fat, .1f);
  EXPECT_EQ(entry.quantity_text, "2");
  EXPECT_FLOAT_EQ(totals_of(session.evaluation.work_file.entries).nutrients.calories, 102);
}

TEST(FoodListEntry, ChosenNameWithCapitalsIsFound) {
  ScriptedConsole s;
  MainState session = fixture_session();
  s.type("tuna").enter().enter().type("1").enter().type(kFinish);
  ASSERT_FALSE(run_list(s.console, session).waiting);
  EXPECT_EQ(session.evaluation.not_found.names, std::vector<std::string>{padded_name("tuna")});
  ASSERT_EQ(session.evaluation.work_file.count(), 1);
  EXPECT_EQ(session.evaluation.work_file.entries[0].name, padded_name("tuna IN OIL"));
}

TEST(FoodListEntry, MissingNamesAreKeptEachTimeTyped) {
  ScriptedConsole s;
  MainState session = fixture_session();
  // The first picker is left with Enter on "NO SUGGESTIONS ", the second
  // with Esc: neither gives a name to look up.
  s.type("xyz").enter().enter().type("XYZ").enter().keys({Key(1, kEsc)}).type(kFinish);
  ASSERT_FALSE(run_list(s.console, session).waiting);
  EXPECT_EQ(session.evaluation.not_found.names,
            (std::vector<std::string>{padded_name("xyz"), padded_name("xyz")}));
  EXPECT_EQ(session.evaluation.work_file.count(), 0);
}

// The name prompt takes what fits its row (61 characters from column 19);
// the status line shows what fits before its message, marked as cut, and
// never runs into the message.
TEST(FoodListEntry, LongNameIsCutOnTheStatusLineAndKeptWhole) {
  ScriptedConsole s;
  MainState session = fixture_session();
  const std::string name(61, 'q');
  s.type(name + "qqq").enter().keys({Key(1, kEsc)});
  ASSERT_TRUE(run_list(s.console, session).waiting);
  const Screen& screen = s.console.screen();
  EXPECT_EQ(screen_row(screen, 25),
            "NO  " + std::string(18, 'q') + "\u00BB PLEASE CHECK THE FOOD LIST. TYPE done TO TOTAL OR QUIT");
  // Nothing scrolled: the header and the rules are where they were.
  EXPECT_EQ(screen_row(screen, 1).substr(0, 13), "    FOOD NAME");
  EXPECT_EQ(screen.screen_char(3, 1), 205);
  EXPECT_EQ(screen.screen_char(17, 79), 205);

  ScriptedConsole done;
  done.type(name).enter().keys({Key(1, kEsc)}).type(kFinish);
  ASSERT_FALSE(run_list(done.console, session).waiting);
  EXPECT_EQ(session.evaluation.not_found.names, std::vector<std::string>{name});
}

TEST(FoodListEntry, EveryFoodAndMissingNameIsKeptPastFifty) {
  ScriptedConsole s;
  MainState session = fixture_session();
  for (int i = 0; i < 60; ++i) s.type("apple").enter().type("1").enter();
  for (int i = 0; i < 55; ++i) s.type("qq").enter().keys({Key(1, kEsc)});
  s.type("bread white").enter().type("1").enter().type(kFinish);
  ASSERT_FALSE(run_list(s.console, session).waiting);
  ASSERT_EQ(session.evaluation.work_file.count(), 61);
  EXPECT_EQ(session.evaluation.work_file.entries[60].name, padded_name("bread white"));
  EXPECT_EQ(session.evaluation.not_found.count(), 55);
  EXPECT_FLOAT_EQ(totals_of(session.evaluation.work_file.entries).nutrients.calories, 60 * 77 + 66);
}

TEST(FoodListEntry, FoodOfNoGroupIsListedButNotCounted) {
  ScriptedConsole s;
  MainState session = fixture_session();
  s.type("mystery").enter().type("2").enter().type(kFinish);
  ASSERT_FALSE(run_list(s.console, session).waiting);
  ASSERT_EQ(session.evaluation.work_file.count(), 1);
  EXPECT_FLOAT_EQ(session.evaluation.work_file.entries[0].group, 9);
  EXPECT_FLOAT_EQ(totals_of(session.evaluation.work_file.entries).nutrients.calories, 0);
}

TEST(FoodListEntry, DoneInAnyCaseEndsTheListAndANewListStartsEmpty) {
  for (const char* word : {"done", "DONE", "Done", "  done"}) {
    SCOPED_TRACE(word);
    ScriptedConsole s;
    MainState session = fixture_session();
    session.evaluation.work_file.entries.push_back(
        WorkEntry{padded_name("apple"), "1 sm ", 6, 77, 0, 0, 0, "1"});
    session.evaluation.not_found.names.push_back(padded_name("xyz"));
    session.evaluation.servings_known = true;
    // An empty name is asked again and looked up nowhere.
    s.enter().enter().type(word).enter().enter();
    const ListRun run = run_list(s.console, session);
    ASSERT_FALSE(run.waiting);
    EXPECT_EQ(session.evaluation.work_file.count(), 0);
    EXPECT_EQ(session.evaluation.not_found.count(), 0);
    EXPECT_FALSE(session.evaluation.servings_known);
  }
}

TEST(FoodListEntry, KeysTypedAheadOfTheQuantityPromptAreKept) {
  // The name and its quantity typed in one go (pasted, say): the quantity's
  // keys arrive while the name is looked up.
  ScriptedConsole s;
  MainState session = fixture_session();
  s.type("apple\r").type_after(std::chrono::milliseconds(0), "2\rdone\r").enter();
  ASSERT_FALSE(run_list(s.console, session).waiting);
  ASSERT_EQ(session.evaluation.work_file.count(), 1);
  EXPECT_EQ(session.evaluation.work_file.entries[0].quantity_text, "2");
}

TEST(FoodListEntry, KeysTypedDuringTheNotesPauseGoToTheNextPrompt) {
  // The refused answer's note stays two seconds; the new answer, typed a
  // second into it, is not lost, and the note still stays its time.
  ScriptedConsole s;
  MainState session = fixture_session();
  s.type("apple\r12345\r").type_after(std::chrono::seconds(1), "3\r").type("done\r\r");
  const ListRun run = run_list(s.console, session);
  ASSERT_FALSE(run.waiting);
  ASSERT_EQ(session.evaluation.work_file.count(), 1);
  EXPECT_EQ(session.evaluation.work_file.entries[0].quantity_text, "3");
  EXPECT_EQ(s.clock.monotonic_now().time_since_epoch(), std::chrono::seconds(2));
}

TEST(FoodListEntry, KeysTypedBeforeTheListStartsAreThrownAway) {
  // Keys typed at the main menu (a second "3" after the choice, say) must
  // not become the first food name.
  ScriptedConsole s;
  MainState session = fixture_session();
  s.type_after(std::chrono::milliseconds(0), "33").type("apple\r1\rdone\r\r");
  ASSERT_FALSE(run_list(s.console, session).waiting);
  ASSERT_EQ(session.evaluation.work_file.count(), 1);
  EXPECT_EQ(session.evaluation.work_file.entries[0].name, padded_name("apple"));
  EXPECT_TRUE(session.evaluation.not_found.names.empty());
}

}  // namespace
}  // namespace forkwise
