// The person's file of further nutrients: made at the first food, changed
// whole with the old one kept, never written over when it does not read,
// and left as it was when a step of the write fails.

#include "fooddb/nutrients_file.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "support/failing_files.h"
#include "support/temp_folder.h"

namespace forkwise {
namespace {

// Passed as the edit to change() both where it must succeed and where it must fail. The six values
// are texts in column order, so "71", the fourth, is the one kSodium later picks out.
void put_egg(NutrientsTable& table) {
  table.put({"egg", "1 lg", {{"0", "0.19", "1.56", "71", "69", "186"}}});
}

TEST(NutrientsFile, MadeAtTheFirstFoodAndThenChangedWholeWithTheOldOneKept) {
  testing::TempFolder folder;
  NutrientsFile file(folder.path("FORKNUTR"));
  std::string error;
  ASSERT_TRUE(file.read(&error));  // none yet: empty
  EXPECT_TRUE(file.read(&error)->foods.empty());
  EXPECT_FALSE(folder.exists("FORKNUTR"));

  ASSERT_TRUE(file.change(put_egg).ok);
  // Kept so that the backup made by the second change can be compared with it byte for byte.
  const std::string first = folder.contents("FORKNUTR");
  EXPECT_EQ(first.rfind("forkwise nutrients 1\n", 0), 0u);
  // The leading line break makes the match start at a row's beginning, and the tabs pin the order
  // of the values.
  EXPECT_NE(first.find("\negg\t1 lg\t0\t0.19\t1.56\t71\t69\t186\n"), std::string::npos) << first;

  // Put after egg yet expected at foods[0] below, so the foods do not stand in the order they were
  // added. Its empty list gives a food without values.
  ASSERT_TRUE(file.change([](NutrientsTable& table) { table.put({"apple", "1 sm", {}}); }).ok);
  EXPECT_EQ(folder.contents("FORKNUTR.BAK"), first);
  const std::optional<NutrientsTable> read = file.read(&error);
  ASSERT_TRUE(read) << error;
  ASSERT_EQ(read->foods.size(), 2u);
  EXPECT_EQ(read->foods[0].name, "apple");
  EXPECT_EQ(read->find("egg")->values.texts[kSodium], "71");
}

TEST(NutrientsFile, AFileThatDoesNotReadIsSaidAndNeverWrittenOver) {
  testing::TempFolder folder;
  const std::string mended_by_hand = "forkwise nutrients 1\negg\t1 lg\tsome\t\t\t\t\t\n";
  folder.write(mended_by_hand, "FORKNUTR");
  NutrientsFile file(folder.path("FORKNUTR"));
  std::string error;
  EXPECT_FALSE(file.read(&error));
  EXPECT_EQ(error,
            "FORKNUTR: The further nutrients cannot be read: line 2: a value is neither empty nor a number "
            "such as 1.56.");
  const NutrientsFile::Written written = file.change(put_egg);
  EXPECT_FALSE(written.ok);
  EXPECT_NE(written.message.find("line 2"), std::string::npos) << written.message;
  EXPECT_EQ(folder.contents("FORKNUTR"), mended_by_hand);
}

TEST(NutrientsFile, EachFailedStepOfAChangeLeavesTheFileAsItWasAndIsSaid) {
  using testing::FileCall;
  for (const FileCall call : {FileCall::kWrite, FileCall::kSync, FileCall::kRename}) {
    SCOPED_TRACE(testing::name_of(call));
    testing::TempFolder folder;
    // This content reads well, so the change gets past reading and fails only at the chosen step.
    folder.write("forkwise nutrients 1\napple\t1 sm\t\t\t\t\t\t\n", "FORKNUTR");
    testing::FailingFileSystem files;
    files.fail(call, ENOSPC);
    NutrientsFile file(folder.path("FORKNUTR"), &files);
    const NutrientsFile::Written written = file.change(put_egg);
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.message.rfind("FORKNUTR was not written: ", 0), 0u) << written.message;
    EXPECT_EQ(folder.contents("FORKNUTR"), "forkwise nutrients 1\napple\t1 sm\t\t\t\t\t\t\n");
  }
}

}  // namespace
}  // namespace forkwise
