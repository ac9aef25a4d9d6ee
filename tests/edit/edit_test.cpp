// forkedit on a real FORKBASE in a folder of its own: a change, a deletion,
// the write with its backup, the refusals of the append's rules, and the
// write refused while another program holds the lock.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <sstream>
#include <string>

#include "edit/edit_program.h"
#include "fooddb/food_file.h"
#include "fooddb/food_record.h"
#include "fooddb/tool_database.h"
#include "support/dialogue.h"
#include "support/failing_files.h"
#include "support/golden.h"
#include "support/list_fixture.h"
#include "support/scripted.h"
#include "support/temp_folder.h"

namespace forkwise {
namespace {

const Key kEnterKey(1, kEnter);
const Key kEscKey(1, kEsc);
const Key kDown = extended_key(scan::kDown);

// The record of fixture food `index` (counted from 0).
std::string fixture_record(std::size_t index) { return build_food_record(testing::kFixtureFoods[index]); }

struct Forkedit {
  testing::TempFolder folder{"forkedit"};
  std::string before = testing::fixture_bytes();
  ScriptedConsole s;
  EditedDatabase database;
  std::unique_ptr<FoodFile> file;
  NutrientsFile nutrients{folder.path("FORKNUTR")};
  NutrientsTable shipped;

  explicit Forkedit(FileSystem* files = nullptr) {
    folder.write(before);
    file = make_food_file(folder.path(), {}, files);
    std::string error;
    std::optional<ToolDatabase> read = read_tool_database(*file, &error);
    EXPECT_TRUE(read.has_value()) << error;
    database = EditedDatabase(std::move(read->bytes));
  }
  // The ending, or nothing when it was left waiting for a key.
  std::optional<Ending> run() {
    return testing::until_waiting(
        [&] { return run_forkedit(s.console, database, *file, nutrients, shipped); });
  }
  // Enter on the highlighted food, then each answer with Enter.
  Forkedit& change(std::initializer_list<std::string_view> answers) {
    s.keys({kEnterKey});
    for (const auto answer : answers) s.type(answer).enter();
    return *this;
  }
  const Screen& screen() const { return s.console.screen(); }
  std::string message() const { return screen_row(screen(), 24); }
};

// The fourth food, bread: a new unit and calories, the rest kept.
void change_bread(Forkedit& e) {
  e.s.keys({kDown, kDown, kDown});
  e.change({"", ".5 sl", "", "40", "", "", ""});
}

TEST(Forkedit, AChangeIsShownBeforeAndAfterAndAskedFor) {
  Forkedit e;
  change_bread(e);
  EXPECT_FALSE(e.run());
  EXPECT_TRUE(testing::matches_golden(e.screen(), "forkedit_change.txt"));
}

TEST(Forkedit, AChangedFoodIsWrittenAndTheOldFileKeptAsTheBackup) {
  Forkedit changed;
  change_bread(changed);
  changed.s.keys({"y"});
  EXPECT_FALSE(changed.run());
  EXPECT_EQ(changed.message(), "1 CHANGE NOT WRITTEN YET: W WRITES THEM TO THE DATA BASE.");
  EXPECT_EQ(changed.folder.contents(), changed.before);  // nothing written before W

  Forkedit e;
  change_bread(e);
  e.s.keys({"y", "w"});
  EXPECT_FALSE(e.run());
  EXPECT_EQ(e.message(), "FORKBASE WRITTEN WITH 23 FOODS; THE OLD ONE IS KEPT AS FORKBASE.BAK.");
  std::string after = e.before;
  after.replace(3 * kRecordSize, kRecordSize,
                build_food_record({"bread", ".5 sl", "1", "40", "3", "15", "1"}));
  EXPECT_EQ(e.folder.contents(), after);
  EXPECT_EQ(e.folder.contents("FORKBASE.BAK"), e.before);
  EXPECT_EQ(e.folder.names_beginning("FORKBASE.new"), std::vector<std::string>{});
  EXPECT_EQ(e.database.loaded(), after);
  EXPECT_EQ(e.database.pending(), 0);
}

// The person's further nutrients follow the foods written: a rename takes
// them along (a shipped food's too), a deletion leaves them, another unit
// knows none and says so, a change of values alone keeps them.
TEST(Forkedit, TheFurtherNutrientsFollowARenameADeletionAndANewUnit) {
  const std::string own =
      "forkwise nutrients 1\n"
      "apple\t1 sm\t3.58\t15.48\t0.04\t1.49\t159.43\t0\n"
      "bagel\t1 ea\t2\t6\t0.5\t430\t90\t0\n";
  struct Case {
    const char* what;
    std::vector<Key> keys;  // from the first food, before W
    std::vector<std::string_view> answers;
    const char* message;
    std::vector<std::string> lines;  // of the file after the write, but its first two
  };
  const Case cases[] = {
      {"the person's food renamed",
       {},
       {"green apple", "", "", "", "", "", ""},
       "FORKBASE WRITTEN WITH 23 FOODS; THE OLD ONE IS KEPT AS FORKBASE.BAK.",
       {"bagel\t1 ea\t2\t6\t0.5\t430\t90\t0", "green apple\t1 sm\t3.58\t15.48\t0.04\t1.49\t159.43\t0"}},
      {"a shipped food renamed",
       {kDown, kDown, kDown},
       {"white bread", "", "", "", "", "", ""},
       "FORKBASE WRITTEN WITH 23 FOODS; THE OLD ONE IS KEPT AS FORKBASE.BAK.",
       // The shipped name it leaves knows nothing, for a food appended under it later.
       {"apple\t1 sm\t3.58\t15.48\t0.04\t1.49\t159.43\t0", "bagel\t1 ea\t2\t6\t0.5\t430\t90\t0",
        "bread\t1 sl\t\t\t\t\t\t", "white bread\t1 sl\t1.2\t2\t0.2\t170\t40\t0"}},
      {"another unit",
       {kDown},
       {"", ".5 ea", "", "", "", "", ""},
       "FORKBASE WRITTEN; bagel KNOWS NO FURTHER NUTRIENTS FOR ITS NEW UNIT.",
       {"apple\t1 sm\t3.58\t15.48\t0.04\t1.49\t159.43\t0", "bagel\t.5 ea\t\t\t\t\t\t"}},
      {"new values alone",
       {kDown},
       {"", "", "", "200", "", "", ""},
       "FORKBASE WRITTEN WITH 23 FOODS; THE OLD ONE IS KEPT AS FORKBASE.BAK.",
       {"apple\t1 sm\t3.58\t15.48\t0.04\t1.49\t159.43\t0", "bagel\t1 ea\t2\t6\t0.5\t430\t90\t0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Forkedit e;
    e.folder.write(own, "FORKNUTR");
    e.shipped =
        parse_nutrients("forkwise nutrients 1\nbread\t1 sl\t1.2\t2\t0.2\t170\t40\t0\n", nullptr).value();
    e.s.terminal.add_keys(c.keys);
    e.s.keys({kEnterKey});
    for (const auto answer : c.answers) e.s.type(answer).enter();
    e.s.keys({"y", "w"});
    EXPECT_FALSE(e.run());
    EXPECT_EQ(e.message(), c.message);
    std::vector<std::string> lines;
    std::istringstream kept(e.folder.contents("FORKNUTR"));
    for (std::string line; std::getline(kept, line);) {
      if (line.rfind("forkwise", 0) != 0 && line.rfind("#", 0) != 0) lines.push_back(line);
    }
    EXPECT_EQ(lines, c.lines);
  }

  Forkedit deleted;
  deleted.folder.write(own, "FORKNUTR");
  deleted.s.keys({"d", "y", "w"});
  EXPECT_FALSE(deleted.run());
  EXPECT_EQ(deleted.folder.contents("FORKNUTR").find("apple"), std::string::npos);
  EXPECT_EQ(deleted.folder.contents("FORKNUTR.BAK"), own);

  // A shipped food deleted: its name knows nothing from then on.
  Forkedit shipped;
  shipped.shipped =
      parse_nutrients("forkwise nutrients 1\nbread\t1 sl\t1.2\t2\t0.2\t170\t40\t0\n", nullptr).value();
  shipped.s.keys({kDown, kDown, kDown, "d", "y", "w"});
  EXPECT_FALSE(shipped.run());
  const NutrientsTable kept = parse_nutrients(shipped.folder.contents("FORKNUTR"), nullptr).value();
  ASSERT_TRUE(kept.find("bread"));
  EXPECT_FALSE(extra_nutrients_of(food_of_record(fixture_record(3)), kept, shipped.shipped).any_known());
}

TEST(Forkedit, ADeletedFoodLeavesTheFileWithTheOthersAsTheyWere) {
  Forkedit asked;
  asked.s.keys({kDown, "d"});
  EXPECT_FALSE(asked.run());
  EXPECT_EQ(asked.message(), "DELETE bagel?  y/n");

  Forkedit e;
  e.s.keys({kDown, "d", "n", "d", "y", "w"});
  EXPECT_FALSE(e.run());
  EXPECT_EQ(screen_row(e.screen(), 4).substr(0, 34), "FORKEDIT  ALL GROUPS  FOOD 2 OF 22");
  EXPECT_EQ(screen_row(e.screen(), 7).substr(0, 10), "beef steak");
  EXPECT_EQ(e.folder.contents(), fixture_record(0) + e.before.substr(2 * kRecordSize));
  EXPECT_EQ(e.folder.contents("FORKBASE.BAK"), e.before);
}

// The question is forkplan's: only y or n (or Esc, a no) answers it; any
// other key rings the bell and leaves it asked.
TEST(Forkedit, OnlyYOrNAnswersTheQuestionOfADeletion) {
  Forkedit e;
  e.s.keys({"d", "x", " "});
  EXPECT_FALSE(e.run());
  EXPECT_EQ(e.s.terminal.beeps(), 2);
  EXPECT_EQ(e.message(), "DELETE apple?  y/n");
  EXPECT_EQ(e.database.pending(), 0);
}

TEST(Forkedit, AKeyTypedAheadDoesNotAnswerTheQuestionOfADeletion) {
  Forkedit e;
  e.s.keys({"d"});
  e.s.terminal.add_keys_after(std::chrono::milliseconds(0), {"y"});
  EXPECT_FALSE(e.run());
  EXPECT_EQ(e.message(), "DELETE apple?  y/n");
  EXPECT_EQ(e.database.pending(), 0);
}

// The last field's Enter and a "y" typed at once behind it: the y is thrown
// away and the question of the change waits for a key.
TEST(Forkedit, AKeyTypedAheadDoesNotAnswerTheQuestionOfAChange) {
  Forkedit e;
  change_bread(e);
  e.s.type_after(std::chrono::milliseconds(0), "y");
  EXPECT_FALSE(e.run());
  EXPECT_EQ(e.s.terminal.keys_left(), 0u);
  EXPECT_TRUE(testing::matches_golden(e.screen(), "forkedit_change.txt"));
  EXPECT_EQ(e.database.pending(), 0);
}

// A change that makes a food FREE beyond the limit (bread: 80 kcal, 15 g)
// is refused with the append's message and its group asked again; another
// group goes on to the question, the old one leaves nothing to change.
TEST(Forkedit, AFreeFoodOverTheLimitIsAskedItsGroupAgain) {
  constexpr std::string_view kWhy = "FREE IS AT MOST 20 KCAL AND 5 g CARB. A UNIT: TRY 1 BREAD.";
  Forkedit asked;
  asked.s.keys({kDown, kDown, kDown});
  asked.change({"", "", "7", "", "", "", ""});
  EXPECT_FALSE(asked.run());
  EXPECT_EQ(screen_row(asked.screen(), 25).substr(0, kWhy.size()), kWhy);
  EXPECT_EQ(screen_row(asked.screen(), 15), "FOOD GROUP # ?");

  Forkedit regrouped;
  regrouped.s.keys({kDown, kDown, kDown});
  regrouped.change({"", "", "7", "", "", "", "", "6"});
  EXPECT_FALSE(regrouped.run());
  EXPECT_EQ(screen_row(regrouped.screen(), 21), "MAKE THIS CHANGE?  y/n");
  EXPECT_EQ(screen_row(regrouped.screen(), 9).substr(0, 40), "NEW  bread                  1 sl      6 ");

  Forkedit kept;
  kept.s.keys({kDown, kDown, kDown});
  kept.change({"", "", "7", "", "", "", "", "1"});
  EXPECT_FALSE(kept.run());
  EXPECT_EQ(kept.database.pending(), 0);
  EXPECT_EQ(screen_row(kept.screen(), 4).substr(0, 8), "FORKEDIT");
}

// The list takes only keys pressed while it is shown: one typed ahead of it,
// at the start or behind the answer to a change, never opens a food.
TEST(Forkedit, KeysTypedAheadOfTheListChooseNothingInIt) {
  Forkedit at_start;
  at_start.s.type_after(std::chrono::milliseconds(0), "\rd");
  EXPECT_FALSE(at_start.run());
  EXPECT_EQ(screen_row(at_start.screen(), 4).substr(0, 34), "FORKEDIT  ALL GROUPS  FOOD 1 OF 23");
  EXPECT_EQ(at_start.message(), "");

  Forkedit after_change;
  change_bread(after_change);
  after_change.s.keys({"y"}).type_after(std::chrono::milliseconds(0), "d");
  EXPECT_FALSE(after_change.run());
  EXPECT_EQ(after_change.message(), "1 CHANGE NOT WRITTEN YET: W WRITES THEM TO THE DATA BASE.");
  EXPECT_EQ(after_change.database.pending(), 1);
}

// Every typed entry keeps the append's rules, and a name no other food has.
TEST(Forkedit, TypedEntriesKeepTheAppendsRules) {
  const struct {
    std::size_t field;  // 0 name ... 6 fat
    std::string_view entry;
    std::string message;
  } cases[] = {
      {0, "Apple", "YOU MUST USE LOWER CASE LETTERS FOR INPUT."},
      {0, "bread", "THIS FOOD IS ALREADY IN THE DATA BASE."},
      {0, "a very long name", "THE NUMBER OF CHARACTERS FOR THIS ENTRY IS LIMITED TO 15"},
      {1, "0.5", "THE FIRST CHARACTER FOR THIS ENTRY MUST BE A NUMBER."},
      {2, "8", "BOGUS FOOD GROUP!"},
      {3, "1e3", "YOU MUST USE NUMBERS FOR THE REMAINING ENTRIES."},
      {4, "123", "THE NUMBER OF CHARACTERS FOR THIS ENTRY IS LIMITED TO 2."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.entry));
    Forkedit e;
    e.s.keys({kEnterKey});
    for (std::size_t i = 0; i < c.field; ++i) e.s.enter();
    e.s.type(c.entry).enter();
    EXPECT_FALSE(e.run());
    EXPECT_EQ(screen_row(e.screen(), 25).substr(0, 59).find(c.message), 0u) << screen_row(e.screen(), 25);
    EXPECT_EQ(e.screen().cursor_row(), 13 + static_cast<int>(c.field));  // asked again in place

    // "done" leaves the food as it was.
    Forkedit left;
    left.s.keys({kEnterKey});
    for (std::size_t i = 0; i < c.field; ++i) left.s.enter();
    left.s.type(c.entry).enter().type("done").enter();
    EXPECT_FALSE(left.run());
    EXPECT_EQ(left.message(), "");
    EXPECT_EQ(left.database.pending(), 0);
  }
}

TEST(Forkedit, AFoodKeepsItsOwnNameAndNoChangeIsNoChange) {
  Forkedit e;
  e.change({"apple", "", "", "", "", "", ""});
  e.s.keys({"w"});
  EXPECT_FALSE(e.run());
  EXPECT_EQ(e.database.pending(), 0);
  EXPECT_EQ(e.message(), "NOTHING TO WRITE: NO FOOD WAS CHANGED OR DELETED.");
}

TEST(Forkedit, NothingIsWrittenWhileAnotherProgramHoldsTheLock) {
  Forkedit e;
  e.s.keys({"d", "y", "w"});
  const int held = ::open(e.folder.path().c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  EXPECT_FALSE(e.run());
  EXPECT_EQ(e.message(), "FORKBASE was not written: another program is using it; try again soon.");
  EXPECT_EQ(e.folder.contents(), e.before);
  EXPECT_FALSE(e.folder.exists("FORKBASE.BAK"));
  EXPECT_EQ(e.database.pending(), 1);

  // The changes wait in memory for the next try.
  ::close(held);
  e.s.keys({"w"});
  EXPECT_FALSE(e.run());
  EXPECT_EQ(e.folder.contents(), e.before.substr(kRecordSize));
}

TEST(Forkedit, FoodsAppendedMeanwhileAreKeptAndShown) {
  Forkedit e;
  const std::string appended = build_food_record({"zucchini", ".5 c", "5", "10", "1", "2", ""});
  e.folder.write(e.before + appended);
  e.s.keys({"d", "y", "w", extended_key(scan::kEnd)});
  EXPECT_FALSE(e.run());
  EXPECT_EQ(e.folder.contents(), e.before.substr(kRecordSize) + appended);
  EXPECT_EQ(screen_row(e.screen(), 4).substr(0, 35), "FORKEDIT  ALL GROUPS  FOOD 23 OF 23");
}

TEST(Forkedit, EscWithChangesNotWrittenAsksFirst) {
  Forkedit e;
  e.s.keys({"d", "y", kEscKey});
  EXPECT_FALSE(e.run());
  EXPECT_EQ(e.message(), "1 CHANGE NOT WRITTEN. END WITHOUT WRITING THEM?  y/n");

  Forkedit stays;
  stays.s.keys({"d", "y", kEscKey, "n"});
  EXPECT_FALSE(stays.run());
  EXPECT_EQ(stays.message(), "1 CHANGE NOT WRITTEN YET: W WRITES THEM TO THE DATA BASE.");

  Forkedit ends;
  ends.s.keys({"d", "y", kEscKey, "y"});
  EXPECT_EQ(ends.run(), Ending(Exit{0}));
  EXPECT_EQ(ends.folder.contents(), ends.before);
}

// The foods forkedit holds are read from the records, but a food that is
// not changed is written back as it was stored, byte for byte: a number the
// append would not write, letters in the reserved place, the blanks that
// fill a short last record.
TEST(Forkedit, FoodsNotChangedKeepTheirBytes) {
  const std::string odd = "odd            1 oz 3 8x 1 1x 1xabcd";
  const std::string bytes = testing::fixture_bytes() + odd + "short          1 cup6";
  const EditedDatabase database(bytes);
  const int odd_food = database.table().food_count() - 2;
  EXPECT_EQ(database.file(), bytes + std::string(15, ' '));
  EXPECT_EQ(database.record(odd_food), odd);
  EXPECT_EQ(database.table().foods[static_cast<std::size_t>(odd_food)].calories, 8.0f);
  EXPECT_EQ(database.loaded(), bytes);
}

// The program stops in the middle of writing the new file, as a crash or a
// kill would stop it: FORKBASE is the old file, whole.
TEST(Forkedit, ACrashInTheMiddleOfTheWriteLeavesTheOldFile) {
  struct SimulatedCrash {};
  struct CrashingFiles : testing::FailingFileSystem {
    ssize_t write(int fd, const char* bytes, std::size_t size) override {
      FailingFileSystem::write(fd, bytes, std::min<std::size_t>(size, 100));
      throw SimulatedCrash{};
    }
  } crashing;
  Forkedit e(&crashing);
  e.s.keys({"d", "y", "w"});
  EXPECT_THROW(e.run(), SimulatedCrash);
  EXPECT_EQ(e.folder.contents(), e.before);
  // At most the new file, under a name of its own (which the unwinding
  // takes away), stands beside it.
  EXPECT_LE(e.folder.names_beginning("FORKBASE.new-").size(), 1u);
  EXPECT_FALSE(e.folder.exists("FORKBASE.BAK"));
}

}  // namespace
}  // namespace forkwise
