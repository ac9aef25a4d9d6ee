// FORKDIARY read into its index with the index kept beside it: the kept
// index saves reading what it indexed only while it fits the diary, and
// whatever the diary went through, every day read is the day as the whole
// diary has it.

#include "diary/diary_index_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/memory_files.h"

namespace forkwise {
namespace {

// The memory's files, counting the bytes read from them.
class CountingFiles : public testing::MemoryFileSystem {
 public:
  ssize_t read_at(int fd, char* bytes, std::size_t size, off_t offset) override {
    const ssize_t got = MemoryFileSystem::read_at(fd, bytes, size, offset);
    if (got > 0) read += static_cast<std::size_t>(got);
    return got;
  }
  std::size_t read = 0;
};

// `days` days of twenty foods, a reading and a note each, from 2020-01-01.
std::string diary_of(int days) {
  std::string text = "# FORKDIARY\n";
  for (int day = 0; day < days; ++day) {
    const std::string date =
        date_text(add_days(Date{std::chrono::year{2020}, std::chrono::January, std::chrono::day{1}}, day));
    for (int food = 0; food < 20; ++food)
      text += date + "\tLunch\tbread\t1 sl\t" + std::to_string(food % 3 + 1) + "\t1\t70\t2\t15\t1\n";
    text += date + "\tLunch\tglucose\t12:00\tbefore\t6.2\tmmol/L\n";
    text += date + "\t\tnote\t\tday " + std::to_string(day) + "\n";
  }
  return text;
}

// What an index says of every day of the diary, to compare two by.
std::string told(const IndexedDiary& read) {
  const auto reader = [&read](std::uint64_t offset, std::size_t size) {
    return read.spans.read(offset, size);
  };
  const DiaryRead all = read.index.read_from(reader, kFirstDiaryDay);
  std::string said = all.stale ? "stale" : "";
  for (const DiaryEntry& entry : all.entries)
    said += " e" + std::to_string(entry.line) + entry.food.quantity_text;
  for (const GlucoseReading& reading : all.readings) said += " r" + std::to_string(reading.line);
  for (const MealNote& note : all.notes) said += " n" + std::to_string(note.line) + note.text;
  for (const DiaryNote& note : read.index.undated(reader).skipped) said += " u" + std::to_string(note.line);
  return said + " days " + std::to_string(read.index.days_latest_first().size());
}

class DiaryIndexFileTest : public ::testing::Test {
 protected:
  // Reads the diary from the kept index as a start does; `whole_read` says
  // whether it read all of the diary or about its tail alone.
  IndexedDiary start(bool* whole_read) {
    files.read = 0;
    IndexedDiary read = read_indexed_diary(diary, IndexFrom::kKept);
    EXPECT_EQ(read.status, TextRead::Status::kRead) << read.message;
    *whole_read = files.read >= files.contents("FORKDIARY")->size();
    return read;
  }
  // What the whole diary's index says of it as it is now.
  std::string as_whole() { return told(read_indexed_diary(diary, IndexFrom::kWhole)); }
  // Writes over bytes of the diary in its place, as an editor may.
  void write_in_place(std::size_t offset, const std::string& bytes) {
    const int fd = files.open("FORKDIARY", O_RDWR, 0);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(files.write_at(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset)),
              static_cast<ssize_t>(bytes.size()));
    EXPECT_EQ(files.close(fd), 0);
  }

  CountingFiles files;
  TextFile diary{"FORKDIARY", &files};
};

TEST_F(DiaryIndexFileTest, AKeptIndexSavesTheReadOnlyWhileItFitsTheDiary) {
  const std::string text = diary_of(400);
  ASSERT_GT(text.size(), kSmallestKeptDiary);
  files.put("FORKDIARY", text);
  bool whole = false;
  IndexedDiary first = start(&whole);
  EXPECT_TRUE(whole);  // none kept yet
  keep_diary_index(diary, first);
  ASSERT_TRUE(files.contents("FORKDIARY.IDX"));
  EXPECT_EQ(told(start(&whole)), as_whole());
  EXPECT_FALSE(whole);

  // Lines added behind it (by another copy, a line cut short first) are
  // read alone.
  ASSERT_TRUE(
      diary.append("2021-02-05\tLunch\tbread\t1 sl\t9\t1\t70\t2\t15\t1\n2021-02-05\tLunch\tbr", "").ok);
  EXPECT_EQ(told(start(&whole)), as_whole());
  EXPECT_FALSE(whole);
  ASSERT_TRUE(diary.append("2019-12-31\tLunch\tbread\t1 sl\t8\t1\t70\t2\t15\t1\n", "").ok);
  IndexedDiary grown = start(&whole);
  EXPECT_EQ(told(grown), as_whole());
  EXPECT_FALSE(whole);
  EXPECT_NE(told(grown).find("e" + std::to_string(22 * 400 + 4) + "8"), std::string::npos);
  // The same from the index a running copy holds, as it reads the diary
  // again after lines were added.
  ASSERT_TRUE(diary.append("2021-02-06\tLunch\tbread\t1 sl\t7\t1\t70\t2\t15\t1\n", "").ok);
  files.read = 0;
  const IndexedDiary again = read_indexed_diary(diary, IndexFrom::kKnown, &grown);
  EXPECT_LT(files.read, 16384U);  // the end checked, the lines added, the new end
  EXPECT_EQ(told(again), as_whole());

  // Written over at the end of what it indexed: read whole.
  const std::size_t last_day = text.rfind("2021-02-03");
  write_in_place(last_day, "2021-02-04");
  EXPECT_EQ(told(start(&whole)), as_whole());
  EXPECT_TRUE(whole);
  // A new file in its place, even of the same length: read whole.
  files.put("FORKDIARY", diary_of(401).substr(0, files.contents("FORKDIARY")->size()));
  EXPECT_EQ(told(start(&whole)), as_whole());
  EXPECT_TRUE(whole);
  // An index file damaged, or of another diary: read whole.
  files.put("FORKDIARY.IDX", "FORKDIARY index 1\nnot an index");
  EXPECT_EQ(told(start(&whole)), as_whole());
  EXPECT_TRUE(whole);
}

TEST_F(DiaryIndexFileTest, ADayChangedInItsPlaceWhereTheIndexDoesNotLookIsSeenAsStale) {
  files.put("FORKDIARY", diary_of(400));
  bool whole = false;
  IndexedDiary first = start(&whole);
  keep_diary_index(diary, first);
  // The same length and the same end: only reading the day shows it.
  write_in_place(files.contents("FORKDIARY")->find("2020-01-02"), "2020-01-05");
  const IndexedDiary kept = start(&whole);
  EXPECT_FALSE(whole);
  EXPECT_EQ(told(kept).substr(0, 5), "stale");
  EXPECT_NE(as_whole().substr(0, 5), "stale");
}

TEST_F(DiaryIndexFileTest, ASmallDiaryOrAMissingOneKeepsNoIndex) {
  files.put("FORKDIARY", diary_of(3));
  IndexedDiary small = read_indexed_diary(diary, IndexFrom::kKept);
  keep_diary_index(diary, small);
  EXPECT_FALSE(files.contents("FORKDIARY.IDX"));
  TextFile missing{"NODIARY", &files};
  IndexedDiary none = read_indexed_diary(missing, IndexFrom::kKept);
  EXPECT_EQ(none.status, TextRead::Status::kMissing);
  keep_diary_index(missing, none);
  EXPECT_FALSE(files.contents("NODIARY.IDX"));
}

}  // namespace
}  // namespace forkwise
