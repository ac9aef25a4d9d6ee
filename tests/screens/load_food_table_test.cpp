/*
 * Runs load_food_table on in-memory food files, and once on a real path, against a scripted
 * console, then checks the returned table, the screen and the virtual time spent. A food is a
 * 36-byte record: a 15-character name, a 5-character unit, one group digit, then the numbers
 * starting with calories at offset 21. The file's length decides how many records are read, up to
 * 1200. Row 15 carries the countdown and row 17 the notes. The countdown helper swaps in a clock
 * that moves when read, since screen refreshes depend on elapsed time.
 */
#include "screens/load_food_table.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/food_base.h"
#include "support/golden.h"
#include "support/scripted.h"

namespace forkwise {
namespace {

using testing::food_records;
using testing::MemoryFoodBase;

// Halves round to the even count: 378 / 36 = 10.5 gives 10, while 414 / 36 = 11.5 gives 12. So 18
// bytes alone make no record and 19 make one.
TEST(LoadFoodTable, CountsRecordsFromTheLengthToTheNearestWholeRecord) {
  const struct {
    const char* what;
    std::size_t length;
    int count;
  } cases[] = {
      {"empty", 0, 0},
      {"whole records", 36 * 10, 10},
      {"10 bytes over", 36 * 10 + 10, 10},
      {"half a record over, to the even 10", 36 * 10 + 18, 10},
      {"half a record over, to the even 12", 36 * 11 + 18, 12},
      {"20 bytes over", 36 * 10 + 20, 11},
      {"less than half a record", 17, 0},
      {"half a record alone", 18, 0},
      {"more than half a record alone", 19, 1},
      {"1300 records, room for 1200", 36 * 1300, 1200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedConsole s;
    MemoryFoodBase file(food_records(1300).substr(0, c.length));
    const FoodTable table = load_food_table(s.console, file);
    EXPECT_EQ(table.food_count(), c.count);
    // Even with 46,800 bytes in the file, no single read may exceed the 43,200 that 1200 records
    // take.
    EXPECT_LE(file.largest_read, 1200u * 36u);
    // Checks names just for records that lie wholly inside the length. At 380 bytes the count is
    // 11, but the loop stops after 10 because 11 * 36 = 396.
    for (int i = 1; i <= c.count && c.length >= static_cast<std::size_t>(i * 36); ++i) {
      ASSERT_EQ(table.foods[static_cast<std::size_t>(i - 1)].name, "food" + std::to_string(i));
    }
  }
}

TEST(LoadFoodTable, APartlyPresentLastRecordIsPaddedWithBlanks) {
  ScriptedConsole s;
  // The tail is 21 bytes, name, unit and group, so 57 / 36 rounds up to 2 records. Its numbers are
  // all padding, and blanks read as 0.
  MemoryFoodBase file(food_records(1) + "apple          1 cup1");
  const FoodTable table = load_food_table(s.console, file);
  ASSERT_EQ(table.food_count(), 2);
  const Food& apple = table.foods[1];
  EXPECT_EQ(apple.name, "apple");
  EXPECT_EQ(apple.unit, "1 cup");
  EXPECT_EQ(apple.group, FoodGroup::kBread);
  EXPECT_EQ(apple.calories, 0.0f);
  EXPECT_EQ(apple.fat, 0.0f);
}

TEST(LoadFoodTable, DamagedBytesAreReadAsTheyStand) {
  std::string bytes = food_records(2);
  bytes[3] = '\0';       // in the first name
  bytes[20] = '\x1b';    // the first group: no digit
  // Offset 40 is 36 + 4, the fifth character of "food2", which turns it into "foodX".
  bytes[40] = 'X';       // in the second name
  bytes[36 + 21] = 'X';  // the second food's calories begin with a letter
  ScriptedConsole s;
  MemoryFoodBase file(bytes);
  const FoodTable table = load_food_table(s.console, file);
  ASSERT_EQ(table.food_count(), 2);
  // The literal is split because "\01" would be read as one octal escape. The length of 5 is given
  // because the NUL would otherwise end the string early.
  EXPECT_EQ(table.foods[0].name, std::string("foo\0"
                                             "1",
                                             5));
  EXPECT_EQ(group_number(table.foods[0].group), 0);
  EXPECT_EQ(table.foods[1].name, "foodX");
  EXPECT_EQ(table.foods[1].calories, 0.0f);
  EXPECT_EQ(table.foods[1].unit, "1 oz ");
}

// A clock that moves one second every time it is read, so every throttled
// refresh shows the screen.
class SteppingClock : public Clock {
 public:
  explicit SteppingClock(VirtualClock& clock) : clock_(clock) {}
  std::chrono::steady_clock::time_point monotonic_now() override {
    // Advances the shared clock before reading it, so two successive reads are always at least a
    // second apart.
    clock_.advance(std::chrono::seconds(1));
    return clock_.monotonic_now();
  }
  double seconds_since_midnight() override { return clock_.seconds_since_midnight(); }

 private:
  // Not owned: the VirtualClock must outlive this object.
  VirtualClock& clock_;
};

// What row 15 showed at every refresh of the load.
std::vector<std::string> countdown(int count) {
  ScriptedConsole s;
  SteppingClock clock(s.clock);
  // Shares the scripted terminal, printer and launcher; the clock alone is replaced.
  Console console(s.terminal, clock, s.printer, s.launcher);
  std::vector<std::string> shown;
  s.terminal.watch = [&shown](const Screen& screen) {
    const std::string row = screen_row(screen, 15);
    // The remaining count starts at offset 35 of the row. Shorter rows are skipped, as substr
    // would throw on them.
    if (row.size() >= 35) shown.push_back(row.substr(35));
  };
  MemoryFoodBase file(food_records(count));
  load_food_table(console, file);
  return shown;
}

TEST(LoadFoodTable, CountsDownTheRecordsStillToRead) {
  const std::vector<std::string> shown = countdown(500);
  ASSERT_EQ(shown.size(), 500u);
  // The count is what remains after the current record, so 500 foods run from 499 to 0, one food
  // shows just 0, and an empty file shows no count.
  EXPECT_EQ(shown.front(), " 499");
  EXPECT_EQ(shown[1], " 498");
  EXPECT_EQ(shown.back(), " 0");

  EXPECT_EQ(countdown(1), std::vector<std::string>{" 0"});
  EXPECT_TRUE(countdown(0).empty());
}

TEST(LoadFoodTable, TheTerminalIsNotBroughtUpToDateForEveryRecord) {
  ScriptedConsole s;
  MemoryFoodBase file(food_records(1199));
  load_food_table(s.console, file);
  // Uses the ordinary scripted clock, not SteppingClock, so the refresh throttle holds back nearly
  // all of the 1199 updates.
  EXPECT_LT(s.terminal.presents(), 5);
}

TEST(LoadFoodTable, LoadingScreen) {
  ScriptedConsole s;
  MemoryFoodBase file(food_records(3));
  load_food_table(s.console, file);
  EXPECT_EQ(s.console.screen().foreground(), 6);
  EXPECT_TRUE(testing::matches_golden(s.console.screen(), "fooddb_loading.txt"));
}

// A database just copied at a first start, and an empty one, are said in a
// line on the loading screen, for three seconds.
TEST(LoadFoodTable, ACopiedOrEmptyDatabaseIsSaid) {
  const std::string copied = "FORKBASE was not here: it is made as a copy of the shipped food database.";
  const std::string empty = "The food database FORKBASE is empty: choose 4. APPEND to add foods.";
  struct Case {
    FoodFileOrigin origin;
    int records;
    std::string note;  // row 17, centred; empty for none
  };
  // An empty file gets the same note whether it was just created or found that way; a found file
  // with foods gets none.
  const Case cases[] = {
      {FoodFileOrigin::kCopiedShipped, 3, copied},
      {FoodFileOrigin::kCreatedEmpty, 0, empty},
      {FoodFileOrigin::kFound, 0, empty},
      {FoodFileOrigin::kFound, 3, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note.empty() ? "found" : c.note);
    ScriptedConsole s;
    MemoryFoodBase file(food_records(c.records));
    file.origin = c.origin;
    const auto start = s.clock.monotonic_now();
    EXPECT_EQ(load_food_table(s.console, file).food_count(), c.records);
    const std::string row = screen_row(s.console.screen(), 17);
    // Centring works on 79 columns, rounding down: the 67-character empty note gets (79 - 67) / 2
    // = 6 blanks before it.
    EXPECT_EQ(row, c.note.empty() ? "" : std::string((79 - c.note.size()) / 2, ' ') + c.note);
    // This is virtual time, so the three-second pause must be exact, and a load without a note
    // must take none.
    EXPECT_EQ(s.clock.monotonic_now() - start, std::chrono::seconds(c.note.empty() ? 0 : 3));
    if (!c.note.empty()) {
      EXPECT_EQ(s.console.screen().cell(17, 20).foreground, 14);
    }
  }
}

TEST(LoadFoodTable, AFileThatCannotBeOpenedIsSaidPlainlyAndGivesAnEmptyTable) {
  ScriptedConsole s;
  MemoryFoodBase file;
  file.open_error = "FORKBASE cannot be opened: Read-only file system.";
  const auto start = s.clock.monotonic_now();
  const FoodTable table = load_food_table(s.console, file);
  EXPECT_EQ(table.food_count(), 0);
  EXPECT_EQ(s.clock.monotonic_now() - start, std::chrono::seconds(3));
  EXPECT_EQ(s.console.screen().foreground(), 6);
  EXPECT_TRUE(testing::matches_golden(s.console.screen(), "fooddb_load_error.txt"));
}

TEST(LoadFoodTable, ARealFileThatCannotBeOpenedGivesAnEmptyTable) {
  ScriptedConsole s;
  // On Linux /proc/version is a regular file, so a path beneath it fails with "Not a directory"
  // whatever the user's permissions.
  const auto file = make_food_file("/proc/version/FORKBASE");
  EXPECT_EQ(load_food_table(s.console, *file).food_count(), 0);
  EXPECT_NE(screen_row(s.console.screen(), 17).find("FORKBASE cannot be opened: Not a directory."),
            std::string::npos);
}

TEST(LoadFoodTable, AnOversizedFileSaysHowMuchWasLoaded) {
  ScriptedConsole s;
  // The note gives the file's full count, 1300, although the table stops at 1200 and the last 100
  // foods are left out.
  MemoryFoodBase file(food_records(1300));
  EXPECT_EQ(load_food_table(s.console, file).food_count(), 1200);
  EXPECT_NE(
      screen_row(s.console.screen(), 17).find("FORKBASE holds 1300 foods; only the first 1200 are loaded."),
      std::string::npos);
}

}  // namespace
}  // namespace forkwise
