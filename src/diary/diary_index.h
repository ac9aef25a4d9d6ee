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

// A check of a text's bytes that tells two texts apart (FNV-1a): for the
// index kept in a file, and the end of what it indexed.
std::uint64_t text_check(std::string_view text);

// What tells the diary an index was made of from another: which file it
// was, when it was last changed, and a check of the end of what it indexed.
struct DiaryMark {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t modified_ns = 0;
  std::uint64_t end_check = 0;
  bool operator==(const DiaryMark&) const = default;
};

class DiaryIndex {
 public:
  DiaryIndex() = default;
  // The index of the diary's whole text.
  explicit DiaryIndex(std::string_view text);

  // Made piece by piece: add() each piece of whole lines in file order (the
  // last may end in a line cut short) with its offset, then finish().
  void add(std::string_view lines, std::uint64_t offset);
  void finish();
  // The same index, to go on with the lines added behind its whole lines
  // (from whole_end() on): add() them, then finish().
  DiaryIndex continued() const;
  // The end of its last whole line: the bytes before it are those indexed.
  std::uint64_t whole_end() const { return whole_end_; }

  // The index as bytes to keep in a file, with what tells the diary it was
  // made of, and read back from them: none when they are not an index this
  // program wrote whole (a file cut short, of another version, damaged). The
  // index read back is to be continued, once `mark` shows that it fits.
  std::string saved(const DiaryMark& mark) const;
  static std::optional<DiaryIndex> from_saved(std::string_view bytes, DiaryMark* mark);

  // The lines of the days from `first` to `last` of the text the index was
  // made of, read as read_diary reads them, in file order, with their line
  // numbers; the lines among them that cannot be read are in skipped. None
  // when `last` is before `first`. A line that is not where the index has
  // it, or not of its day, makes the read stale.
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
  void read_runs(const DiarySpanReader& text, std::vector<const Run*> runs, bool dated,
                 DiaryRead& read) const;
  const Run& by_day(std::size_t i) const { return by_day_.empty() ? runs_[i] : runs_[by_day_[i]]; }

  std::vector<Run> runs_;              // as in the file
  std::vector<std::uint32_t> by_day_;  // runs_ by day, then as in the file; empty when runs_ is so
  std::vector<Run> undated_;           // lines beginning with no date, one run each
  std::uint32_t cut_short_ = 0;        // the number of a last line without its LF, 0 when none
  std::uint32_t lines_ = 0;            // whole lines added so far
  std::uint64_t whole_end_ = 0;        // the offset behind the last of them
  bool in_run_ = false;                // the last of them is of runs_.back()
  char run_date_[10] = {};             // the date that run's lines begin with
};

}  // namespace forkwise
