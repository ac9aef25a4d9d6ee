// FORKBASE as the companion tools read it: whole, never created, and a file
// larger than the table said so, since writing back only the table would
// lose the rest.
#include "fooddb/tool_database.h"

#include <gtest/gtest.h>

#include <string>

#include "fooddb/food_file.h"
#include "support/food_base.h"
#include "support/temp_folder.h"

namespace forkwise {
namespace {

// The count rounds to the nearest 36-byte record. "partial" adds 7 bytes, under the half of 18,
// and the count stays at 3; the longer fragment adds 20 and makes it 4.
TEST(ToolDatabase, ReadsEveryRecordAndTellsWhetherTheTableHoldsThemAll) {
  const struct {
    const char* what;
    std::string bytes;
    int foods;
    bool complete;
  } cases[] = {
      {"empty", "", 0, true},
      {"whole records", testing::food_records(3), 3, true},
      {"a fragment of less than half a record is not counted", testing::food_records(3) + "partial", 3, true},
      {"a larger fragment counts as a record", testing::food_records(3) + "a partial record 20b", 4, true},
      {"as many as the table holds", testing::food_records(FoodTable::kCapacity), FoodTable::kCapacity, true},
      {"more than the table holds", testing::food_records(FoodTable::kCapacity + 2), FoodTable::kCapacity,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempFolder folder("tool_database");
    folder.write(c.bytes);
    std::string error;
    const auto database = read_tool_database(*make_food_file(folder.path()), &error);
    // Stops the test here on failure, since the lines below dereference the result.
    ASSERT_TRUE(database.has_value()) << error;
    EXPECT_EQ(database->table.food_count(), c.foods);
    EXPECT_EQ(database->complete(), c.complete);
    if (c.complete) {
      // The bytes include a trailing fragment even where it isn't counted as a food. For a file
      // that is too large, only the count and the flag are checked.
      EXPECT_EQ(database->bytes, c.bytes);
    }
  }
}

// The companion tools in a folder never started in: each says what makes
// its FORKBASE, and makes none itself.
TEST(ToolDatabase, AMissingFileIsSaidWithWhatMakesItAndNotCreated) {
  testing::TempFolder folder("tool_database");
  const std::string advice =
      "FORKBASE is not in this folder: start forkwise here once, which puts the shipped foods in it.";
  std::string error;
  EXPECT_FALSE(read_tool_database(*make_food_file(folder.path()), &error).has_value());
  EXPECT_EQ(error, advice);
  error.clear();
  EXPECT_FALSE(read_every_food(*make_food_file(folder.path()), &error).has_value());  // forklist --csv
  EXPECT_EQ(error, advice);
  EXPECT_FALSE(folder.exists());
}

}  // namespace
}  // namespace forkwise
