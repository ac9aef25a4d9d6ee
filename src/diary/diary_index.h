// Where each day's lines stand in FORKDIARY, so that a day, a week or the
// span of a report is read alone, whatever the length of the diary. Every
// line, food, reading or note, begins with its date: the index is made by
// one look at the start of each line, without reading the rest of it, and
// keeps a few numbers for each run of lines of one day. It is made piece by
// piece as the file is read, and the lines are read again, by their
// offsets, only when a day is wanted.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diary/calendar_date.h"
#include "diary/food_diary.h"

namespace forkwise {

// The first day a diary line may have (parse_date reads no earlier one).
inline constexpr Date kFirstDiaryDay{std::chrono::year{1900}, std::chrono::January, std::chrono::day{1}};

// The bytes [offset, offset + size) of the text the index was made of, or
// none when they cannot be read.
using DiarySpanReader = std::function<std::optional<std::string>(std::uint64_t offset, std::size_t size)>;

class DiaryIndex {
 public:
  DiaryIndex() = default;
  // The index of the diary's whole text.
  explicit DiaryIndex(std::string_view text);

  // Made piece by piece: add() each piece of whole lines in file order (the
  // last may end in a line cut short) with its offset, then finish().
  void add(std::string_view lines, std::uint64_t offset);
  void finish();

  // The lines of the days from `first` to `last` of the text the index was
  // made of, read as read_diary reads them, in file order, with their line
  // numbers; the lines among them that cannot be read are in skipped. None
  // when `last` is before `first`.
  DiaryRead read(const DiarySpanReader& text, Date first, Date last) const;
  DiaryRead read(std::string_view text, Date first, Date last) const;
  // The lines of every day from `first` on.
  DiaryRead read_from(const DiarySpanReader& text, Date first) const;
  DiaryRead read_from(std::string_view text, Date first) const;

  // What is said of the lines that belong to no day: those that do not begin
  // with a date (they cannot be read), and a last line cut short.
  DiaryRead undated(const DiarySpanReader& text) const;
  DiaryRead undated(std::string_view text) const;

  // The days that have lines, the latest first.
  std::vector<Date> days_latest_first() const;

 private:
  // Lines one after another in the file, all of one day.
  struct Run {
    std::int32_t day = 0;      // days since 1970-01-01
    std::uint32_t number = 0;  // of its first line, from 1
    std::uint32_t lines = 0;
    std::uint64_t offset = 0;  // of its first line in the text
    std::uint64_t size = 0;    // of its lines, with their line ends
  };
  void read_runs(const DiarySpanReader& text, std::vector<const Run*> runs, DiaryRead& read) const;

  std::vector<Run> runs_;        // by day, then as in the file (once finished)
  std::vector<Run> undated_;     // lines beginning with no date, one run each
  std::uint32_t cut_short_ = 0;  // the number of a last line without its LF, 0 when none
  std::uint32_t lines_ = 0;      // lines added so far
  bool in_run_ = false;          // the last line added is of runs_.back()
  char run_date_[10] = {};       // the date that run's lines begin with
};

}  // namespace forkwise
