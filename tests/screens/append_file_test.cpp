// The append over a real FORKBASE in a folder of its own: what the file holds
// afterwards and what the next load reads.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "append_test_support.h"
#include "fooddb/food_file.h"
#include "screens/append_food.h"
#include "screens/load_food_table.h"
#include "support/dialogue.h"

namespace forkwise {
namespace {

namespace fs = std::filesystem;
using testing::AppendConsole;
using testing::food_records;

// One 36-byte record as the answers "egg", "1", "2", "5", "", "1.5", "" produce it: name in 15
// bytes and unit in 5, both filled with blanks on the right, group in 1, then calories in 4,
// protein in 2, carbohydrate in 3 and fat in 2, set to the right, and 4 blanks at the end. The
// empty protein and fat stay blank instead of becoming 0.
const std::string kEggRecord = "egg            1    2   5  1.5      ";

// Gives each test a new temporary folder, so that tests run side by side never share a FORKBASE.
// The file does not exist until a test writes it.
class AppendToFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "forkbase-XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs the string's own writable buffer, and the
    // folder's name can be read from pattern only afterwards. A failure here ends SetUp and the
    // test body is not run.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    path_ = (folder_ / "FORKBASE").string();
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The temporary stream closes at the end of the statement, so the bytes are on file before the
  // append opens it. Earlier content is truncated.
  void write_file(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }
  std::string file_bytes() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Runs the append until it ends or waits for a key the script does not have; the latter gives an
  // empty result.
  std::optional<AppendEnd> run_append(AppendConsole& a) {
    const auto file = make_food_file(path_);
    return testing::until_waiting([&] { return append_food(a.console, *file); });
  }
  // Opens the file anew with a console of its own, so the table comes from what is on disk and not
  // from anything the append still holds.
  FoodTable load() {
    AppendConsole a;
    const auto file = make_food_file(path_);
    return load_food_table(a.console, *file);
  }

  fs::path folder_;
  std::string path_;
};

TEST_F(AppendToFile, ChoiceTwoWritesRecordElevenAndTheNextLoadHasIt) {
  write_file(food_records(10));
  AppendConsole a;
  a.keys({"y"}).answers({"egg", "1", "2", "5", "", "1.5", ""}).keys({"2"});
  EXPECT_EQ(run_append(a), AppendEnd::kBackToMenu);

  const std::string bytes = file_bytes();
  // 11 records of 36 bytes; the new one starts at byte 360.
  ASSERT_EQ(bytes.size(), 396u);
  EXPECT_EQ(bytes.substr(0, 360), food_records(10));
  EXPECT_EQ(bytes.substr(360), kEggRecord);
  const FoodTable table = load();
  ASSERT_EQ(table.food_count(), 11);
  EXPECT_EQ(table.foods[10].name, "egg");
  // Holds only if shown_name() is the name filled with blanks to 15 characters, whereas name
  // itself is the bare "egg".
  EXPECT_EQ(table.foods[10].shown_name() + kEggRecord.substr(15), kEggRecord);
}

// Choice 1 must write at once: leaving the second entry with "done" neither takes the first food
// back nor adds another.
TEST_F(AppendToFile, ChoiceOneThenDoneKeepsTheFirstFoodForTheReload) {
  write_file(food_records(10));
  AppendConsole a;
  a.keys({"y"}).answers({"egg", "1", "2", "5", "", "1.5", ""}).keys({"1", "y"}).answers({"done"});
  EXPECT_EQ(run_append(a), AppendEnd::kBackToMenu);
  EXPECT_EQ(file_bytes(), food_records(10) + kEggRecord);
  EXPECT_EQ(load().food_count(), 11);
}

// A copy cut short 10 bytes into record 11: the load counts 10 foods, and
// the new food becomes food 11 over those 10 bytes.
TEST_F(AppendToFile, AShortLastFragmentIsWrittenOverByTheNextFood) {
  // 370 bytes are 10 whole records and 10 bytes over. Written at the very end, the egg would start
  // at byte 370, off the 36-byte grid, and the file would be 406 bytes instead of 396.
  write_file(food_records(10) + "plumxxxxxx");
  AppendConsole a;
  a.keys({"y"}).answers({"egg", "1", "2", "5", "", "1.5", ""}).keys({"2"});
  EXPECT_EQ(run_append(a), AppendEnd::kBackToMenu);
  EXPECT_EQ(file_bytes(), food_records(10) + kEggRecord);
  const FoodTable table = load();
  ASSERT_EQ(table.food_count(), 11);
  EXPECT_EQ(table.foods[10].name, "egg");
}

// FORKBASE as the append sees it, removed from the folder just before the
// `remove_at`-th look at its length: the room test before the entry (1) or
// the one right before the write (2), as when it is deleted while the
// last-chance box is shown.
class VanishingFile : public FoodFile {
 public:
  VanishingFile(const std::string& path, int remove_at)
      : path_(path), file_(make_food_file(path)), remove_at_(remove_at) {}
  std::optional<FoodFileContents> read(std::uint64_t max_bytes, std::string* error) override {
    return file_->read(max_bytes, error);
  }
  std::optional<std::uint64_t> length(std::string* error) override {
    // Counting starts at 1, and the removal comes before the call is passed on, so this very look
    // already finds the file gone. Reads are not counted.
    if (++lengths_ == remove_at_) fs::remove(path_);
    return file_->length(error);
  }
  FoodFileResult append_record(std::string_view record) override { return file_->append_record(record); }
  ReplaceResult replace(std::string_view loaded, std::string_view replacement) override {
    return file_->replace(loaded, replacement);
  }

 private:
  std::string path_;
  std::unique_ptr<FoodFile> file_;
  int remove_at_;
  int lengths_ = 0;
};

TEST_F(AppendToFile, AFileRemovedMeanwhileIsNeverMadeAgainWithOneFood) {
  for (const int remove_at : {1, 2}) {
    SCOPED_TRACE(remove_at == 1 ? "removed before the room test" : "removed before the write");
    // Written again for each pass, since the pass before removed it.
    write_file(food_records(10));
    AppendConsole a;
    a.keys({"y"}).answers({"egg", "1", "2", "5", "", "1.5", ""}).keys({"2", " "});
    VanishingFile file(path_, remove_at);
    EXPECT_EQ(testing::until_waiting([&] { return append_food(a.console, file); }), AppendEnd::kBackToMenu);
    // An append that creates a missing file would leave one holding just the egg.
    EXPECT_FALSE(fs::exists(path_));
    const Screen* told = a.showing(23, "FORKBASE is not there any more: nothing is written to it.");
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(screen_row(*told, 24), "PRESS ANY KEY TO CONTINUE.");
  }
}

TEST_F(AppendToFile, AFileThatCannotBeOpenedIsSaidAndNothingIsWritten) {
  fs::create_directory(path_);  // fails to open even for root
  AppendConsole a;
  a.keys({"y", " "});
  EXPECT_EQ(run_append(a), AppendEnd::kBackToMenu);
  const Screen* told = a.showing(24, "PRESS ANY KEY TO CONTINUE.");
  ASSERT_NE(told, nullptr);
  // The reason comes from the system, so the test asks for some text and not for its wording.
  EXPECT_NE(screen_row(*told, 23), "");
  EXPECT_EQ(told->cell(23, 1).foreground, 12);
  EXPECT_TRUE(fs::is_directory(path_));
  EXPECT_TRUE(fs::is_empty(path_));
}

}  // namespace
}  // namespace forkwise
