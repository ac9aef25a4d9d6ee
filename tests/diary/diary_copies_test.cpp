// Two running copies of forkplan appending to one FORKDIARY at once, each
// killed at a moment nobody chose: every line in the file is whole, and
// each copy's lines stand there once each, in order, none lost before the
// last one it wrote; only the line a copy was writing as it was killed may
// be cut short.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "diary/food_diary.h"
#include "diary/text_file.h"
#include "support/temp_folder.h"

namespace forkwise {
namespace {

constexpr int kLinesEach = 4000;

// Copy `name` appends its lines one at a time, a reading and a food by
// turns; the number of each is in its time or its food's name.
[[noreturn]] void append_lines(const std::string& path, const std::string& name) {
  TextFile diary(path);
  const Date date = *parse_date("2026-12-20");
  for (int i = 0; i < kLinesEach; ++i) {
    std::string line;
    if (i % 2 == 0) {
      const int n = i / 2;
      const std::string time = std::string(1, static_cast<char>('0' + n / 600)) +
                               static_cast<char>('0' + n / 60 % 10) + ":" +
                               static_cast<char>('0' + n % 60 / 10) + static_cast<char>('0' + n % 10);
      line = diary_line(GlucoseReading{date, name, time, ReadingKind::kBefore,
                                       *read_glucose_value("112", GlucoseUnit::kMgDl), 0});
    } else {
      DiaryEntry food;
      food.date = date;
      food.meal = name;
      food.food.name = name + " " + std::to_string(i / 2);
      food.food.name.resize(15, ' ');
      food.food.unit = "1 sl ";
      food.food.quantity_text = "1";
      food.food.group = 1;
      line = diary_line(food);
    }
    if (!diary.append(line, diary_header_line()).ok) ::_exit(2);
  }
  ::_exit(0);
}

int minutes(const std::string& time) {
  return (time[0] - '0') * 600 + (time[1] - '0') * 60 + (time[3] - '0') * 10 + (time[4] - '0');
}

TEST(DiaryCopies, TwoCopiesKilledWhileAppendingLeaveOnlyWholeLinesEachOnceInOrder) {
  std::mt19937 random(std::random_device{}());
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    testing::TempFolder folder("diary_copies");
    const std::string path = folder.path("FORKDIARY");
    std::vector<pid_t> copies;
    for (const char* name : {"A", "B"}) {
      const pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) append_lines(path, name);
      copies.push_back(pid);
    }
    // Each copy is killed after a while of its own, most likely in the middle.
    for (const pid_t pid : copies) {
      std::this_thread::sleep_for(
          std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(random)));
      ::kill(pid, SIGKILL);
    }
    for (const pid_t pid : copies) ::waitpid(pid, nullptr, 0);

    const DiaryRead read = read_diary(folder.contents("FORKDIARY"));
    // The kernel may end a write at a page's edge once a kill is pending, so
    // the one line a copy was writing when it was killed may stand cut short
    // (never said written; the next append ends it and it is skipped). No
    // other line is ever cut.
    EXPECT_LE(read.skipped.size(), copies.size()) << read.skipped.front().text;
    std::map<std::string, std::vector<int>> readings;
    std::map<std::string, std::vector<int>> foods;
    for (const GlucoseReading& reading : read.readings)
      readings[reading.meal].push_back(minutes(reading.time));
    for (const DiaryEntry& entry : read.entries)
      foods[entry.meal].push_back(std::stoi(entry.food.name.substr(2)));
    for (const char* name : {"A", "B"}) {
      SCOPED_TRACE(name);
      const std::vector<int>& r = readings[name];
      const std::vector<int>& f = foods[name];
      for (std::size_t i = 0; i < r.size(); ++i) ASSERT_EQ(r[i], static_cast<int>(i));
      for (std::size_t i = 0; i < f.size(); ++i) ASSERT_EQ(f[i], static_cast<int>(i));
      // A reading, then its food: the foods are as many, or one fewer.
      EXPECT_TRUE(r.size() == f.size() || r.size() == f.size() + 1) << r.size() << " " << f.size();
    }
  }
}

}  // namespace
}  // namespace forkwise
