// Where each day's lines stand in FORKDIARY, so that a day, a week or the
// span of a report is read alone, whatever the length of the diary. Every
// line, food, reading or note, begins with its date: the index is made by
// one look at the start of each line, without reading the rest of it, and
// keeps a few numbers for each run of lines of one day.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "diary/calendar_date.h"
#include "diary/food_diary.h"

namespace forkwise {

// The first day a diary line may have (parse_date reads no earlier one).
inline constexpr Date kFirstDiaryDay{std::chrono::year{1900}, std::chrono::January, std::chrono::day{1}};

class DiaryIndex {
 public:
  DiaryIndex() = default;
  // The index of the diary's whole text.
  explicit DiaryIndex(std::string_view text);

  // The lines of the days from `first` to `last` of `text` (the text the
  // index was made of) read as read_diary reads them, in file order, with
  // their line numbers; the lines among them that cannot be read are in
  // skipped. None when `last` is before `first`.
  DiaryRead read(std::string_view text, Date first, Date last) const;
  // The lines of every day from `first` on.
  DiaryRead read_from(std::string_view text, Date first) const;

  // What is said of the lines that belong to no day: those that do not begin
  // with a date (they cannot be read), and a last line cut short.
  DiaryRead undated(std::string_view text) const;

  // The days that have lines, the latest first.
  std::vector<Date> days_latest_first() const;

 private:
  // Lines one after another in the file, all of one day.
  struct Run {
    std::int32_t day = 0;      // days since 1970-01-01
    std::size_t offset = 0;    // of its first line in the text
    std::uint32_t number = 0;  // of its first line, from 1
    std::uint32_t lines = 0;
  };
  void read_runs(std::string_view text, std::vector<const Run*> runs, DiaryRead& read) const;

  std::vector<Run> runs_;        // by day, then as in the file
  std::vector<Run> undated_;     // lines beginning with no date, one run each
  std::uint32_t cut_short_ = 0;  // the number of a last line without its LF, 0 when none
};

}  // namespace forkwise
