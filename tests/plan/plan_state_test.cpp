// forkplan's diary as its day screen reads it: through an index kept beside
// the diary, which is never taken for the diary itself.

#include "plan/plan_state.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/memory_files.h"

namespace forkwise {
namespace {

Date day(unsigned d) { return Date{std::chrono::year{2020}, std::chrono::January, std::chrono::day{d}}; }

std::vector<int> lines_of(const DiaryRead& read, Date date) {
  std::vector<int> lines;
  for (const DiaryEntry& entry : read.entries) {
    if (entry.date == date) lines.push_back(entry.line);
  }
  return lines;
}

TEST(PlanStateDiary, ADayThatDoesNotFitTheKeptIndexIsReadFromTheDiaryAsItIs) {
  testing::MemoryFileSystem files;
  std::string text;
  for (unsigned d = 1; d <= 28; ++d) {
    for (int food = 0; food < 400; ++food)
      text +=
          date_text(day(d)) + "\tLunch\tbread\t1 sl\t" + std::to_string(food % 9 + 1) + "\t1\t70\t2\t15\t1\n";
  }
  files.put("FORKDIARY", text);
  TextFile diary("FORKDIARY", &files);
  std::string error;
  {
    PlanState first;
    first.viewed = day(2);
    ASSERT_TRUE(read_diary_file(first, diary, &error)) << error;
    keep_diary_index(first, diary);
  }
  ASSERT_TRUE(files.contents("FORKDIARY.IDX"));
  // Another program writes a line of the 2nd over as one of the 5th, in its
  // place, and adds a line: the end of what the index holds is as it was.
  const int fd = files.open("FORKDIARY", O_RDWR, 0);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(files.write_at(fd, "2020-01-05", 10, static_cast<off_t>(text.find("2020-01-02"))), 10);
  const std::string added = date_text(day(28)) + "\tLunch\tapple\t1 sm\t1\t6\t60\t0\t15\t0\n";
  ASSERT_EQ(files.write_at(fd, added.data(), added.size(), static_cast<off_t>(text.size())),
            static_cast<ssize_t>(added.size()));
  ASSERT_EQ(files.close(fd), 0);
  const DiaryRead whole = read_diary(*files.contents("FORKDIARY"));

  PlanState state;
  state.viewed = day(2);
  ASSERT_TRUE(read_diary_file(state, diary, &error)) << error;
  EXPECT_EQ(lines_of(state.diary, day(2)), lines_of(whole, day(2)));
  EXPECT_FALSE(state.diary.stale);
  state.viewed = day(5);
  view_diary_day(state, diary);
  EXPECT_EQ(lines_of(state.diary, day(5)), lines_of(whole, day(5)));
  EXPECT_EQ(lines_of(diary_days(state, day(1), day(28)), day(28)), lines_of(whole, day(28)));
}

}  // namespace
}  // namespace forkwise
