#include "fooddb/food_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include "fooddb/food_table.h"
#include "support/food_base.h"
#include "support/temp_folder.h"

namespace forkwise {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class FoodFileTest : public ::testing::Test, protected testing::TempFolder {
 protected:
  FoodFileTest() : TempFolder("fooddb_file") {}
};

// A 36-byte record whose name tells who wrote it and which one it was.
std::string record(const std::string& tag, int number) {
  return testing::food_record({.name = tag + std::to_string(number)});
}

// A first start in a folder without FORKBASE: the load makes it as a copy of
// the shipped database, or empty where there is none to copy; a file that
// is there (an empty one too) is never replaced.
TEST_F(FoodFileTest, AMissingFileIsMadeAsACopyOfTheShippedOne) {
  const std::string shipped = record("shipped", 1) + record("shipped", 2);
  write(shipped, "SHIPPED");
  struct Case {
    const char* what;
    std::optional<std::string> before;  // FORKBASE as it is, if there
    std::string shipped;                // the shipped database's path
    FoodFileOrigin origin;
    std::string after;
  };
  const Case cases[] = {
      {"missing, copied", std::nullopt, path("SHIPPED"), FoodFileOrigin::kCopiedShipped, shipped},
      {"missing, nothing shipped", std::nullopt, "", FoodFileOrigin::kCreatedEmpty, ""},
      {"missing, the shipped one is gone", std::nullopt, path("NONE"), FoodFileOrigin::kCreatedEmpty, ""},
      {"there and empty", "", path("SHIPPED"), FoodFileOrigin::kFound, ""},
      {"there", record("mine", 1), path("SHIPPED"), FoodFileOrigin::kFound, record("mine", 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(path());
    if (c.before) write(*c.before);
    std::string error;
    const auto contents = make_food_file(path(), c.shipped)->read(1000, &error);
    ASSERT_TRUE(contents.has_value()) << error;
    EXPECT_EQ(contents->origin, c.origin);
    EXPECT_EQ(contents->bytes, c.after);
    EXPECT_EQ(this->contents(), c.after);
    // Once made it is found, and nothing else is left in the folder.
    EXPECT_EQ(make_food_file(path(), c.shipped)->read(1000, nullptr)->origin, FoodFileOrigin::kFound);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder())) names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"FORKBASE", "SHIPPED"}));
  }
}

TEST_F(FoodFileTest, ReadGivesTheWholeLengthButAtMostTheBytesAsked) {
  write(record("a", 1) + record("b", 2) + "partial");
  const auto file = make_food_file(path());
  const auto contents = file->read(40, nullptr);
  ASSERT_TRUE(contents.has_value());
  EXPECT_EQ(contents->length, 79u);
  EXPECT_EQ(contents->bytes, (record("a", 1) + record("b", 2)).substr(0, 40));
  EXPECT_EQ(file->length(nullptr), 79u);
}

TEST_F(FoodFileTest, PlacesThatCannotBeOpenedGiveAPlainReason) {
  write("not a folder", "plain");
  fs::create_directory(path("folder"));
  const struct {
    std::string path;
    std::string error;
  } cases[] = {
      {path("plain") + "/FORKBASE", "FORKBASE cannot be opened: Not a directory."},
      {path("folder"), "folder cannot be opened: Is a directory."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto file = make_food_file(c.path);
    std::string error;
    EXPECT_FALSE(file->read(100, &error).has_value());
    EXPECT_EQ(error, c.error);
    error.clear();
    EXPECT_FALSE(file->length(&error).has_value());
    EXPECT_EQ(error, c.error);
    const FoodFileResult result = file->append_record(record("x", 1));
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
  }
}

TEST_F(FoodFileTest, ReadOnlyFolderStillLoadsButCannotCreate) {
  if (::geteuid() == 0) GTEST_SKIP() << "permission checks do not apply to root";
  write(record("a", 1));
  fs::permissions(path(), fs::perms::owner_read);
  fs::permissions(folder(), fs::perms::owner_read | fs::perms::owner_exec);

  const auto existing = make_food_file(path());
  const auto contents = existing->read(1000, nullptr);
  ASSERT_TRUE(contents.has_value());
  EXPECT_EQ(contents->bytes, record("a", 1));
  EXPECT_FALSE(existing->append_record(record("b", 2)).ok);

  std::string error;
  EXPECT_FALSE(make_food_file(path("NEWBASE"))->read(1000, &error).has_value());
  EXPECT_EQ(error, "NEWBASE cannot be opened: Permission denied.");
}

// The record goes where the load's count puts the next one: the length in
// records plus one, to the nearest whole number (an exact half to the even).
TEST_F(FoodFileTest, AppendWritesTheRecordNumberThatFollowsTheLength) {
  const std::string twenty = "twenty bytes of rest";
  const std::string half = "eighteen bytes ...";
  const struct {
    const char* what;
    std::string before;
    std::string after;
  } cases[] = {
      {"empty", "", record("new", 1)},
      {"whole records", record("a", 1) + record("b", 2), record("a", 1) + record("b", 2) + record("new", 1)},
      // Less than half a record: the load does not count it, the record goes over it.
      {"short last fragment", record("a", 1) + "half", record("a", 1) + record("new", 1)},
      // More than half: the load reads it as a record, so it is filled up with blanks.
      {"long last fragment", record("a", 1) + twenty,
       record("a", 1) + twenty + std::string(16, ' ') + record("new", 1)},
      // 1.5 + 1 records go to the even 2, 2.5 + 1 to the even 4.
      {"half a record after one", record("a", 1) + half, record("a", 1) + record("new", 1)},
      {"half a record after two", record("a", 1) + record("b", 2) + half,
       record("a", 1) + record("b", 2) + half + std::string(18, ' ') + record("new", 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write(c.before);
    const FoodFileResult result = make_food_file(path())->append_record(record("new", 1));
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(contents(), c.after);
  }
}

// The append, and the room test before it, never make FORKBASE: a database
// removed while the program runs is not replaced by one of a single record.
TEST_F(FoodFileTest, AMissingFileIsNeverMadeByTheAppend) {
  write(record("shipped", 1), "SHIPPED");
  const auto file = make_food_file(path(), path("SHIPPED"));
  const std::string gone = "FORKBASE is not there any more: nothing is written to it.";
  std::string error;
  EXPECT_FALSE(file->length(&error).has_value());
  EXPECT_EQ(error, gone);
  const FoodFileResult result = file->append_record(record("new", 1));
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, gone);
  EXPECT_FALSE(exists());
}

// A FORKBASE that is a link to nothing is said as such, at a first start
// too, and nothing is made in its place or where it points.
TEST_F(FoodFileTest, ALinkToNothingIsSaidAsSuch) {
  write(record("shipped", 1), "SHIPPED");
  ASSERT_EQ(::symlink(path("ELSEWHERE").c_str(), path().c_str()), 0);
  const auto file = make_food_file(path(), path("SHIPPED"));
  const std::string said = "FORKBASE is a link to a file that is not there: nothing is read or written.";
  std::string error;
  EXPECT_FALSE(file->read(1000, &error).has_value());
  EXPECT_EQ(error, said);
  EXPECT_EQ(file->append_record(record("new", 1)).error, said);
  EXPECT_FALSE(exists("ELSEWHERE"));
}

TEST_F(FoodFileTest, RecordsOfTheWrongSizeAreRefusedAndNothingIsWritten) {
  write(record("a", 1));
  for (const std::string& bad : {std::string(35, 'x'), std::string(37, 'x'), std::string()}) {
    const FoodFileResult result = make_food_file(path())->append_record(bad);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "FORKBASE cannot be written: the record is not 36 characters long.");
  }
  EXPECT_EQ(contents(), record("a", 1));
}

// Runs `body` in a child process and returns its exit status.
template <typename Body>
int in_child(Body body) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST_F(FoodFileTest, TwoProgramsAppendingAtOnceNeverMixTheirRecords) {
  constexpr int kEach = 200;
  const std::string rest = "more than half a record";
  write(rest);  // whichever append comes first fills this up
  const auto append_all = [this](const std::string& tag) {
    const auto file = make_food_file(path());
    for (int i = 1; i <= kEach; ++i) {
      if (!file->append_record(record(tag, i)).ok) return 1;
    }
    return 0;
  };
  const pid_t first = ::fork();
  if (first == 0) ::_exit(append_all("first"));
  const pid_t second = ::fork();
  if (second == 0) ::_exit(append_all("second"));
  for (const pid_t pid : {first, second}) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  const std::string bytes = contents();
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>((2 * kEach + 1) * kRecordSize));
  EXPECT_EQ(bytes.substr(0, kRecordSize), rest + std::string(kRecordSize - rest.size(), ' '));
  std::set<std::string> seen;
  for (std::size_t at = kRecordSize; at < bytes.size(); at += kRecordSize)
    seen.insert(bytes.substr(at, kRecordSize));
  std::set<std::string> expected;
  for (int i = 1; i <= kEach; ++i) expected.insert({record("first", i), record("second", i)});
  EXPECT_EQ(seen, expected);
}

// The file size limit makes the one write fail outright, or write only part
// of it; either way the file is put back as it was, also the fragment that
// the record was to go over.
TEST_F(FoodFileTest, AFailedWriteLeavesTheFileAsItWas) {
  const std::string short_rest = record("a", 1) + "partial";
  const std::string long_rest = record("a", 1) + "a partial record 20b";
  const struct {
    const char* what;
    std::string before;
    rlim_t limit;
    std::string error;
  } cases[] = {
      {"no room at all", long_rest, long_rest.size(), "FORKBASE cannot be written: File too large."},
      {"room for part", long_rest, long_rest.size() + 20,
       "FORKBASE cannot be written: only 20 of 52 bytes reached the disk."},
      {"room for part, over a short fragment", short_rest, short_rest.size() + 10,
       "FORKBASE cannot be written: only 17 of 36 bytes reached the disk."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write(c.before);
    const int status = in_child([&] {
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{c.limit, c.limit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
      const FoodFileResult result = make_food_file(path())->append_record(record("new", 1));
      if (result.ok) return 1;
      return result.error == c.error ? 0 : 3;
    });
    EXPECT_EQ(status, 0) << "1: reported as written, 3: another message";
    EXPECT_EQ(contents(), c.before);
  }
}

}  // namespace
}  // namespace forkwise
