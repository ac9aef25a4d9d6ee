// Where the programs find the data files that come with them, and reading one.

#include "console/data_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace forkwise {
namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary tree with two places a data file can stand: an installed
// layout under prefix and a source tree's data folder. Both start empty, and the whole tree is
// removed afterwards.
class DataFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "forkwise-data-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and root_ can be taken
    // from pattern only after the call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "prefix" / "bin");
    fs::create_directories(root_ / "prefix" / "share" / "forkwise");
    fs::create_directories(root_ / "source" / "data");
  }
  void TearDown() override { fs::remove_all(root_); }

  std::string write(const fs::path& path, const std::string& text) {
    // The unnamed stream closes at the end of this statement, so the contents are in the file
    // before its path is returned.
    std::ofstream(root_ / path, std::ios::binary) << text;
    return (root_ / path).string();
  }
  std::string program() const { return (root_ / "prefix" / "bin" / "forkplus").string(); }
  std::string source() const { return (root_ / "source" / "data").string(); }

  fs::path root_;
};

// Files are added and never removed between steps, so the order matters: the installed copy is
// shown to win while the source copy still exists. No file is ever made at program(); only its
// path is given.
TEST_F(DataFiles, TheInstalledFileComesFirstThenTheSourceTreesThenNone) {
  EXPECT_EQ(find_data_file("foods.tsv", program(), source()), "");
  const std::string in_source = write("source/data/foods.tsv", "s");
  EXPECT_EQ(find_data_file("foods.tsv", program(), source()), in_source);
  const std::string installed = write("prefix/share/forkwise/foods.tsv", "i");
  EXPECT_EQ(find_data_file("foods.tsv", program(), source()), installed);
  EXPECT_EQ(find_data_file("foods.tsv", "", source()), in_source);  // the program's path unknown
}

TEST_F(DataFiles, ReadsAWholeFileOrSaysWhyNot) {
  std::string error;
  // The explicit length 4 keeps the NUL and the "b\n" after it, which a plain C string would drop.
  const std::string text = std::string("a\0b\n", 4) + std::string(100000, 'x');
  EXPECT_EQ(read_data_file(write("whole", text), &error), text);
  EXPECT_EQ(read_data_file(write("empty", ""), &error), "");

  EXPECT_EQ(read_data_file((root_ / "missing").string(), &error), std::nullopt);
  EXPECT_NE(error.find("missing cannot be read: No such file or directory."), std::string::npos) << error;
  EXPECT_EQ(read_data_file(root_.string(), &error), std::nullopt);  // a folder
}

}  // namespace
}  // namespace forkwise
