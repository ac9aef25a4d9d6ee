// Where the programs find the data files that come with them, and reading one.

#include "platform/data_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_folder.h"

namespace forkwise {
namespace {

namespace fs = std::filesystem;

// Lays out an installed tree (prefix) and a source tree with its build folder, side by side in a
// temporary folder. GoogleTest makes a new fixture for each test, so files written by one are not
// there for the next.
class DataFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root() / "prefix" / "bin");
    fs::create_directories(root() / "prefix" / "share" / "forkwise");
    fs::create_directories(root() / "source" / "data");
    fs::create_directories(root() / "build");
  }

  const fs::path& root() const { return folder_.folder(); }
  // Returns the full path, so a file can be written and passed on in one expression.
  std::string write(const std::string& path, const std::string& text) {
    folder_.write(text, path);
    return folder_.path(path);
  }
  // The closing slash matches build(), so the program's folder and the build folder are given in
  // the same form.
  std::string bin() const { return folder_.path("prefix/bin") + "/"; }
  std::string build() const { return folder_.path("build") + "/"; }
  std::string source() const { return folder_.path("source/data"); }
  std::string find(const std::string& program_folder) const {
    return find_data_file("foods.tsv", program_folder, build(), source());
  }

  testing::TempFolder folder_{"forkwise-data"};
};

// The order matters: each step adds one file and asks again. The found path is compared as text,
// so it must come back without "bin/.." in it.
TEST_F(DataFiles, InstalledBesideTheProgramOrInTheSourceTreeForTheBuildTreeOnly) {
  EXPECT_EQ(find(bin()), "");
  const std::string in_source = write("source/data/foods.tsv", "s");
  EXPECT_EQ(find(build()), in_source);
  EXPECT_EQ(find(bin()), "");  // an installed program never reads the source tree
  const std::string installed = write("prefix/share/forkwise/foods.tsv", "i");
  EXPECT_EQ(find(bin()), installed);
  EXPECT_EQ(find(""), "");  // the program's folder unknown
}

TEST_F(DataFiles, ReadsAWholeFileOrSaysWhyNot) {
  std::string error;
  // The zero byte shows that the text is not cut there; the length 4 keeps it in the literal.
  const std::string text = std::string("a\0b\n", 4) + std::string(100000, 'x');
  EXPECT_EQ(read_data_file(write("whole", text), &error), text);
  // An empty file is a success with empty text, distinct from the nullopt of a failure.
  EXPECT_EQ(read_data_file(write("empty", ""), &error), "");

  EXPECT_EQ(read_data_file((root() / "missing").string(), &error), std::nullopt);
  EXPECT_NE(error.find("missing cannot be read: No such file or directory."), std::string::npos) << error;
  EXPECT_EQ(read_data_file(root().string(), &error), std::nullopt);  // a folder
}

TEST_F(DataFiles, MapsAWholeFileOrSaysWhyNot) {
  std::string error;
  const std::string text = std::string("a\0b\n", 4) + std::string(100000, 'x');
  const std::optional<MappedDataFile> whole = map_data_file(write("whole", text), &error);
  ASSERT_TRUE(whole) << error;
  EXPECT_EQ(whole->text(), text);
  // mmap refuses a length of zero, so an empty file cannot simply be mapped like the others.
  const std::optional<MappedDataFile> empty = map_data_file(write("empty", ""), &error);
  ASSERT_TRUE(empty) << error;
  EXPECT_EQ(empty->text(), "");

  EXPECT_FALSE(map_data_file((root() / "missing").string(), &error));
  EXPECT_NE(error.find("missing cannot be read: No such file or directory."), std::string::npos) << error;
  // Opening a folder for reading succeeds on POSIX systems, so the refusal has to come from a
  // later step and still give its reason.
  EXPECT_FALSE(map_data_file(root().string(), &error));  // a folder
  EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
}

}  // namespace
}  // namespace forkwise
