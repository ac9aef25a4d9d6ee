// The append dialogue: notice, warning keys, room test and the seven fields.

#include "screens/append_food.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "append_test_support.h"
#include "support/dialogue.h"
#include "support/golden.h"

namespace forkwise {
namespace {

using testing::AppendConsole;
using testing::food_records;
using testing::MemoryFoodBase;

using testing::run_append;

// Answers the warning question in tests about what follows it.
constexpr const char* kGoOn = "y";

// No key is scripted, so the run stops at the warning question, the first place that needs one.
// The notice must pass by itself.
TEST(AppendNotice, ShowsForThreeSecondsThenTheWarningScreen) {
  AppendConsole a;
  MemoryFoodBase file(food_records(3));
  EXPECT_EQ(run_append(a, file), std::nullopt);

  ASSERT_GE(a.shown.size(), 2u);
  const Screen& notice = a.shown.front();
  // 14 blanks put the text's first letter in column 15, the cell whose colour is checked below.
  EXPECT_EQ(screen_row(notice, 12),
            std::string(14, ' ') + "You must not move joystick or mouse during APPEND.");
  EXPECT_EQ(notice.cell(12, 15).foreground, 6);
  EXPECT_DOUBLE_EQ(a.seconds(), 3.0);
  EXPECT_TRUE(testing::matches_golden(a.console.screen(), "append_warning.txt"));
  // The question stands on row 19; the cursor waits at the start of the row below, where a
  // repeated question would be written.
  EXPECT_EQ(a.console.cursor_row(), 20);
  EXPECT_EQ(a.console.cursor_column(), 1);
}

// Case matters for y but not for n: "n" and "N" leave, "Y" repeats the question, and the other
// keys tried here go on just as "y" does.
TEST(AppendWarning, KeysDecideBetweenMenuAskingAgainAndGoingOn) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    std::optional<AppendEnd> result;  // empty: still waiting
    // Tells apart the two ways of still waiting: at the warning, or past it at the first field. It
    // is checked only when true.
    bool at_name_prompt;
  };
  const Case cases[] = {
      {"n back to the menu", {"n"}, AppendEnd::kBackToMenu, false},
      {"N back to the menu", {"N"}, AppendEnd::kBackToMenu, false},
      {"Y asks again", {"Y"}, std::nullopt, false},
      {"y goes on", {"y"}, std::nullopt, true},
      {"Y then y goes on", {"Y", "y"}, std::nullopt, true},
      {"Y then n back to the menu", {"Y", "n"}, AppendEnd::kBackToMenu, false},
      {"another letter goes on", {"x"}, std::nullopt, true},
      {"Enter goes on", {Key(1, kEnter)}, std::nullopt, true},
      {"an extended key goes on", {extended_key(scan::kDown)}, std::nullopt, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppendConsole a;
    a.terminal.add_keys(c.keys);
    MemoryFoodBase file(food_records(3));
    EXPECT_EQ(run_append(a, file), c.result);
    EXPECT_EQ(file.bytes, food_records(3));
    if (c.at_name_prompt) {
      EXPECT_EQ(screen_row(a.console.screen(), 24), "NAME OF THIS FOOD?");
    }
  }
}

TEST(AppendWarning, EachYWritesTheQuestionOneLineLower) {
  AppendConsole a;
  a.keys({"Y", "Y"});
  MemoryFoodBase file;
  EXPECT_EQ(run_append(a, file), std::nullopt);
  const Screen& screen = a.console.screen();
  // Over the frame's left edge, from column 1.
  EXPECT_EQ(screen_row(screen, 20).substr(0, 13), "ENTER y OR n ");
  // The first Y writes on row 20 and the second on row 21, which leaves the cursor on row 22. The
  // earlier line stays in view.
  EXPECT_EQ(screen_row(screen, 21).substr(0, 13), "ENTER y OR n ");
  EXPECT_EQ(screen.cell(21, 1).foreground, 6);
  EXPECT_EQ(a.console.cursor_row(), 22);
}

// The database holds at most 1199 foods. With 1198 one more may be entered; with 1199 the user is
// turned back before typing a name.
TEST(AppendRoomTest, TheLastFreeRecordIsTakenAndThenTheDatabaseIsFull) {
  AppendConsole room;
  room.keys({kGoOn});
  MemoryFoodBase nearly_full(food_records(1198));
  EXPECT_EQ(run_append(room, nearly_full), std::nullopt);
  EXPECT_EQ(screen_row(room.console.screen(), 24), "NAME OF THIS FOOD?");

  AppendConsole full;
  // The blank dismisses the message. Without it the run would still be waiting and give no result.
  full.keys({kGoOn, " "});
  MemoryFoodBase file(food_records(1199));
  EXPECT_EQ(run_append(full, file), AppendEnd::kBackToMenu);
  EXPECT_TRUE(full.showed(23, "THE DATA BASE IS FULL."));
  EXPECT_TRUE(full.showed(24, "PRESS ANY KEY TO CONTINUE."));
  EXPECT_EQ(file.bytes, food_records(1199));
  EXPECT_EQ(file.append_calls, 0);
}

// The error's own text takes the place of the "full" message on row 23, and the way back is the
// same: a key, then the menu.
TEST(AppendRoomTest, AFileThatCannotBeOpenedIsSaidAndLeadsBack) {
  AppendConsole a;
  a.keys({kGoOn, " "});
  MemoryFoodBase file;
  file.open_error = "FORKBASE cannot be opened: Permission denied.";
  EXPECT_EQ(run_append(a, file), AppendEnd::kBackToMenu);
  EXPECT_TRUE(a.showed(23, "FORKBASE cannot be opened: Permission denied."));
  EXPECT_TRUE(a.showed(24, "PRESS ANY KEY TO CONTINUE."));
  EXPECT_EQ(file.append_calls, 0);
}

// Four of the seven fields are answered, so the picture is taken while the protein prompt waits,
// with the earlier fields scrolled above it.
TEST(AppendDialogue, FieldsScrollUpUnderTheirUnderlines) {
  AppendConsole a;
  a.keys({kGoOn}).answers({"apple", "1 ea", "6", "80"});
  MemoryFoodBase file(food_records(3));
  EXPECT_EQ(run_append(a, file), std::nullopt);
  EXPECT_TRUE(testing::matches_golden(a.console.screen(), "append_dialogue.txt"));
}

// The answers that fill the fields before the one under test.
constexpr std::array<std::string_view, 7> kGoodAnswers = {"egg", "1", "2", "5", "", "1.5", ""};

// Indexed by field number like kGoodAnswers; the two must keep the same order.
constexpr std::array<std::string_view, 7> kPrompts = {
    "NAME OF THIS FOOD?", "UNIT OF MEASURE?", "FOOD GROUP # ?", "CALORIES?",
    "PROTEIN?",           "CARBOHYDRATES?",   "FATS?"};

// One entry that must be refused. Errors in the name or unit cause no pause, so their message is
// still there at the next prompt; from the group on it shows for 2 seconds and then gives way to
// the list of groups or to an empty line.
struct Refusal {
  const char* what;
  // Also the number of good answers typed before the entry under test.
  int field;  // 0 name ... 6 fat
  std::string entry;
  std::string message;
  double pause;                       // seconds the message is shown for
  std::string line_when_asked_again;  // the message line at the next prompt
};

// Length is judged before content: "abcdef" as a unit is told the limit of 5, not that it must
// start with a number. "1e39" fits the 4 characters of calories and is refused as not a plain
// number. "DONE" in capitals is no quit word from protein on, so it is refused for its length.
TEST(AppendDialogue, RefusedEntriesShowTheirMessageAndAreAskedAgain) {
  const std::string limited = "THE NUMBER OF CHARACTERS FOR THIS ENTRY IS LIMITED TO ";
  const std::string not_number = "THE FIRST CHARACTER FOR THIS ENTRY MUST BE A NUMBER.";
  const std::string bogus = "BOGUS FOOD GROUP!";
  const std::string numbers = "YOU MUST USE NUMBERS FOR THE REMAINING ENTRIES.";
  const std::string taken = "THIS FOOD IS ALREADY IN THE DATA BASE.";
  const std::string groups = "1:BREAD 2:MEAT 3:FAT 4:MILK 5:VEG. 6:FRUIT 7:FREE";
  const Refusal cases[] = {
      {"name of 16", 0, "abcdefghijklmnop", limited + "15", 0, limited + "15"},
      {"name already in the database", 0, "food2", taken, 0, taken},
      {"unit of 6", 1, "123456", limited + "5.", 0, limited + "5."},
      {"unit too long before its first character", 1, "abcdef", limited + "5.", 0, limited + "5."},
      {"unit 0.5", 1, "0.5", not_number, 0, not_number},
      {"unit empty", 1, "", not_number, 0, not_number},
      {"unit a letter", 1, "oz", not_number, 0, not_number},
      {"group 12", 2, "12", limited + "1.", 2, groups},
      {"group 0", 2, "0", bogus, 2, groups},
      {"group 8", 2, "8", bogus, 2, groups},
      {"group a letter", 2, "b", bogus, 2, groups},
      {"group empty", 2, "", bogus, 2, groups},
      {"group .", 2, ".", bogus, 2, groups},
      {"calories of 5", 3, "12345", limited + "4.", 2, ""},
      {"calories too long before its first character", 3, "abcde", limited + "4.", 2, ""},
      {"calories a letter then a digit", 3, "a1", numbers, 2, ""},
      // Only digits and one point: what would be stored for good and read
      // back as another number, or as none.
      {"calories a digit then a letter", 3, "5g", numbers, 2, ""},
      {"calories with an exponent", 3, "1e39", numbers, 2, ""},
      {"calories in hexadecimal", 3, "0x1", numbers, 2, ""},
      {"calories with two points", 3, "1.2.", numbers, 2, ""},
      {"protein with half an exponent", 4, "9e", numbers, 2, ""},
      {"carbohydrate with a blank inside", 5, "1 2", numbers, 2, ""},
      {"protein DONE", 4, "DONE", limited + "2.", 2, ""},
      {"protein of 3", 4, "123", limited + "2.", 2, ""},
      {"protein a minus", 4, "-1", numbers, 2, ""},
      {"carbohydrate DONE", 5, "DONE", limited + "3.", 2, ""},
      {"carbohydrate a letter", 5, "x", numbers, 2, ""},
      {"fat DONE", 6, "DONE", limited + "2.", 2, ""},
      {"fat Done", 6, "Done", limited + "2.", 2, ""},
      {"fat a letter", 6, "g", numbers, 2, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppendConsole a;
    a.keys({kGoOn});
    // Brings the dialogue to the field under test; for field 0 nothing is typed first.
    for (int field = 0; field < c.field; ++field) a.answers({kGoodAnswers[field]});
    a.answers({c.entry});
    MemoryFoodBase file(food_records(3));
    // Left waiting at the same prompt, asked again.
    EXPECT_EQ(run_append(a, file), std::nullopt);
    // Looked for among all screens shown, because a message with a pause is gone from the final
    // one.
    const Screen* refused = a.showing_message(c.message);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->cell(25, 1).foreground, 12);
    // The notice's 3 seconds plus the pause: 5 for a bad group, 3 for a bad name.
    EXPECT_DOUBLE_EQ(a.seconds(), 3.0 + c.pause);
    const Screen& screen = a.console.screen();
    EXPECT_EQ(screen_row(screen, 24), std::string(kPrompts[c.field]));
    EXPECT_EQ(AppendConsole::message_line(screen), c.line_when_asked_again);
    // The hint starts in column 60 of the message line and must survive both the message and its
    // removal.
    EXPECT_EQ(screen_row(screen, 25).substr(59), "ENTER 'done' TO QUIT");
    EXPECT_EQ(file.append_calls, 0);
  }
}

// Entries are stored as typed, only placed in their columns: "5." keeps its point and becomes "
// 5.", an empty carbohydrate becomes three blanks, and a lone "." is accepted. With every field at
// its limit the values touch, so a reader can part them by position only.
TEST(AppendDialogue, EntriesAtTheEdgeOfTheRulesAreWrittenAsTyped) {
  struct Case {
    const char* what;
    std::vector<std::string_view> answers;
    std::string record;
  };
  const Case cases[] = {
      {"capitals and blanks after a lower-case first letter, unit .5, calories 5.",
       {"aPPle Pie x", ".5", "7", "5.", "9", "", "0"},
       "aPPle Pie x    .5   7  5. 9    0    "},
      {"every field at its limit",
       {"abcdefghijklmno", "12345", "1", "1234", "12", "123", "12"},
       "abcdefghijklmno12345112341212312    "},
      {"a point first in the number fields, a code page 437 letter in the name",
       {"caf\x82", "9", "3", ".", ".", ".", "."},
       "caf\x82           9    3   . .  . .    "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppendConsole a;
    // Choice 2 at the confirmation writes the record and ends the append.
    a.keys({kGoOn}).answers(c.answers).keys({"2"});
    MemoryFoodBase file(food_records(3));
    EXPECT_EQ(run_append(a, file), AppendEnd::kBackToMenu);
    EXPECT_EQ(file.bytes, food_records(3) + c.record);
    EXPECT_DOUBLE_EQ(a.seconds(), 3.0);  // no refusal paused
  }
}

// A FREE food over 20 kcal or 5 g of carbohydrate a unit would count as no
// exchange wherever it is used: after its four values it is refused with
// the limit and a group, and the group is asked again; another group is
// written, FREE again is refused again, "done" leaves with nothing written.
TEST(AppendDialogue, AFreeFoodOverTheLimitIsAskedItsGroupAgain) {
  struct Case {
    const char* what;
    // Typed after all four values, since the limit can be judged only when calories and
    // carbohydrate are known.
    std::vector<std::string_view> groups_after;  // answers to the group asked again
    std::optional<std::string> record;           // written with choice 2
  };
  const Case cases[] = {
      {"group 1 instead", {"1"}, "pudding        1 c  1 150 2 15 3    "},
      {"FREE again, then 1", {"7", "1"}, "pudding        1 c  1 150 2 15 3    "},
      {"done", {"done"}, std::nullopt},
  };
  constexpr std::string_view kWhy = "FREE IS AT MOST 20 KCAL AND 5 g CARB. A UNIT: TRY 1 BREAD.";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppendConsole a;
    a.keys({kGoOn}).answers({"pudding", "1 c", "7", "150", "2", "15", "3"}).answers(c.groups_after);
    // With "done" the confirmation is never reached, so no choice is scripted.
    if (c.record) a.keys({"2"});
    MemoryFoodBase file(food_records(3));
    EXPECT_EQ(run_append(a, file), AppendEnd::kBackToMenu);
    EXPECT_EQ(file.bytes, food_records(3) + c.record.value_or(""));
    const Screen* refused = a.showing_message(std::string(kWhy));
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->cell(25, 1).foreground, 12);
    // Shown for 2 seconds each time FREE is refused, after the notice's 3.
    const double refusals = c.groups_after.front() == "7" ? 2 : 1;
    EXPECT_DOUBLE_EQ(a.seconds(), 3.0 + 2 * refusals);
  }
}

// The lookup always finds the first food of a name, so a second one could
// never be reached. The name is looked for in the file as it is now, so a
// food written a moment ago (choice 1, no reload yet) counts too.
TEST(AppendDialogue, ANameAlreadyInTheFileIsRefused) {
  AppendConsole a;
  // The first egg is written with choice 1, then the warning is passed again and the same name is
  // typed.
  a.keys({kGoOn}).answers({"egg", "1 ea", "2", "72", "6", "", "5"}).keys({"1", kGoOn});
  a.answers({"egg"});
  MemoryFoodBase file(food_records(3));
  EXPECT_EQ(run_append(a, file), std::nullopt);  // asked again
  // Counts the first egg; the second is stopped at its name, before any write.
  EXPECT_EQ(file.append_calls, 1);
  EXPECT_EQ(AppendConsole::message_line(a.console.screen()), "THIS FOOD IS ALREADY IN THE DATA BASE.");
  EXPECT_EQ(screen_row(a.console.screen(), 24), "NAME OF THIS FOOD?");
  // One that only begins like a stored name is a new food.
  AppendConsole b;
  // "food2" is stored, so this name shares its first five letters. Names must be compared whole,
  // not by their beginning.
  b.keys({kGoOn}).answers({"food2 x", "1", "1", "", "", "", ""}).keys({"2"});
  MemoryFoodBase other(food_records(3));
  EXPECT_EQ(run_append(b, other), AppendEnd::kBackToMenu);
  EXPECT_EQ(other.append_calls, 1);
}

// "done" quits at every field, even at the group with its limit of 1 character, so the quit word
// has to be recognised before the length is checked. "DONE" is listed up to calories only; in the
// later fields it is refused as too long.
TEST(AppendDialogue, QuitWordsLeaveThroughTheReloadWithNothingWritten) {
  struct Case {
    int field;
    std::string word;
  };
  const Case cases[] = {{0, "done"}, {0, "DONE"}, {1, "done"}, {1, "DONE"}, {2, "done"}, {2, "DONE"},
                        {3, "done"}, {3, "DONE"}, {4, "done"}, {5, "done"}, {6, "done"}};
  for (const auto& c : cases) {
    SCOPED_TRACE("field " + std::to_string(c.field) + " " + c.word);
    AppendConsole a;
    a.keys({kGoOn});
    for (int field = 0; field < c.field; ++field) a.answers({kGoodAnswers[field]});
    a.answers({c.word});
    MemoryFoodBase file(food_records(3));
    EXPECT_EQ(run_append(a, file), AppendEnd::kBackToMenu);
    EXPECT_EQ(file.bytes, food_records(3));
    EXPECT_EQ(file.append_calls, 0);
  }
}

// Enter alone is neither a refusal nor a way out.
TEST(AppendDialogue, AnEmptyNameIsAskedAgainWithoutAMessage) {
  AppendConsole a;
  a.keys({kGoOn}).answers({""});
  MemoryFoodBase file;
  EXPECT_EQ(run_append(a, file), std::nullopt);
  const Screen& screen = a.console.screen();
  EXPECT_EQ(screen_row(screen, 24), "NAME OF THIS FOOD?");
  // The 18 characters of the prompt and a blank put the line above the entry, and its 15 strokes
  // show the longest name allowed.
  EXPECT_EQ(screen_row(screen, 23), std::string(19, ' ') + std::string(15, '_'));
  // The unanswered prompt and its line have moved up three rows, from 24 and 23 to 21 and 20.
  EXPECT_EQ(screen_row(screen, 21), "NAME OF THIS FOOD?");
  EXPECT_EQ(screen_row(screen, 20), std::string(19, ' ') + std::string(15, '_'));
  EXPECT_EQ(AppendConsole::message_line(screen), "");
}

// The first letter decides: "Apple" is refused here, while "aPPle Pie x" is accepted elsewhere.
// Unlike the other name errors, this one waits for a key and restarts at the warning instead of
// asking for the name again.
TEST(AppendDialogue, ANameNotInLowerCaseGoesBackToTheWarningWithoutTheNotice) {
  AppendConsole a;
  // The blank dismisses the refusal, and "n" then answers the warning question.
  a.keys({kGoOn}).answers({"Apple"}).keys({" ", "n"});
  MemoryFoodBase file(food_records(3));
  EXPECT_EQ(run_append(a, file), AppendEnd::kBackToMenu);

  const Screen* refused = a.showing(23, "PRESS ANY KEY TO CONTINUE.");
  ASSERT_NE(refused, nullptr);
  EXPECT_EQ(screen_row(*refused, 21), "YOU MUST USE LOWER CASE LETTERS FOR INPUT.");
  EXPECT_EQ(screen_row(*refused, 22), "");
  EXPECT_EQ(refused->cell(21, 1).foreground, 12);

  // The last screen shown is the one on which "n" was awaited, so it must be the warning again.
  const Screen& warning = a.shown.back();
  EXPECT_EQ(screen_row(warning, 5), std::string(36, ' ') + "APPEND");
  // Behind the frame's left edge (three bytes of UTF-8) and ten blanks.
  EXPECT_EQ(screen_row(warning, 19).substr(13, 29), "DO YOU WISH TO CONTINUE?  y/n");
  // Going back through the notice would make it 6 seconds, as it does after choice 1 of the
  // confirmation.
  EXPECT_DOUBLE_EQ(a.seconds(), 3.0);  // one notice only
  EXPECT_EQ(file.bytes, food_records(3));
}

}  // namespace
}  // namespace forkwise
