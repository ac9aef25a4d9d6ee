/*
 * Finds a day's lines in the diary text without parsing the rest. add() groups neighbouring lines
 * of one date into runs and keeps lines without a date apart; finish() then works out the day
 * order, which the reads need. A read picks its runs by binary search, and read_runs() fetches
 * their bytes, checks them against the index and hands each line to read_diary_line(). saved() and
 * from_saved() turn the runs into bytes and back, and an index restored so goes through
 * continued(), add() and finish() before it is read.
 */
#include "diary/diary_index.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>

namespace forkwise {

namespace {

// Days since 1970-01-01, below 0 for earlier dates, so that runs compare and sort as plain
// integers; date_of() turns one back.
std::int32_t day_number(Date date) {
  return static_cast<std::int32_t>(std::chrono::sys_days(date).time_since_epoch().count());
}

Date date_of(std::int32_t day) { return Date(std::chrono::sys_days(std::chrono::days(day))); }

constexpr std::size_t kDateLength = 10;  // 2026-12-20

// Whether two texts of a date's length are the same, in two loads each.
bool same_date(const char* a, const char* b) {
  // memcpy takes eight characters and then two from any address, aligned or not; both texts must
  // have all ten, which date_ends() settles beforehand.
  std::uint64_t head_a = 0;
  std::uint64_t head_b = 0;
  std::uint16_t tail_a = 0;
  std::uint16_t tail_b = 0;
  std::memcpy(&head_a, a, sizeof head_a);
  std::memcpy(&head_b, b, sizeof head_b);
  std::memcpy(&tail_a, a + sizeof head_a, sizeof tail_a);
  std::memcpy(&tail_b, b + sizeof head_b, sizeof tail_b);
  return head_a == head_b && tail_a == tail_b;
}

// Whether a line of `length` characters has room for a date at its start
// and ends its first field there.
bool date_ends(const char* line, std::size_t length) {
  // The length is tested first, so the character behind the date is looked at only where the line
  // has one. A carriage return counts as an end because lines are split at LF alone.
  return length >= kDateLength &&
         (length == kDateLength || line[kDateLength] == '\t' || line[kDateLength] == '\r');
}

// Whether a line begins with the date of `day`, as a line of its run must.
bool of_day(std::string_view line, std::int32_t day) {
  // Parses the date rather than comparing characters, since a run keeps only its day number; a
  // line changed since the index was made fails here.
  if (!date_ends(line.data(), line.size())) return false;
  const std::optional<Date> date = parse_date(line.substr(0, kDateLength));
  return date && day_number(*date) == day;
}

// The index as kept in a file: a first line that says what it is, then
// numbers of eight bytes, low byte first, and a check of them all at the end.
constexpr std::string_view kSavedHead = "FORKDIARY index 1\n";

// Shifts instead of copying memory, so the bytes are the same on any machine: 258 is written as 2,
// 1 and six zeros.
void put_number(std::string& bytes, std::uint64_t value) {
  char number[8];
  for (int i = 0; i < 8; ++i) number[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  bytes.append(number, sizeof number);
}

// Takes numbers off the front of a view, which it does not own: the bytes must outlive it.
class SavedNumbers {
 public:
  explicit SavedNumbers(std::string_view bytes) : bytes_(bytes) {}
  // The next number, or none when the bytes end first.
  std::optional<std::uint64_t> next() {
    if (bytes_.size() < 8) return std::nullopt;
    std::uint64_t value = 0;
    // From the highest byte down, as put_number() writes the lowest first.
    for (int i = 7; i >= 0; --i)
      value = (value << 8) | static_cast<unsigned char>(bytes_[static_cast<std::size_t>(i)]);
    bytes_.remove_prefix(8);
    return value;
  }
  std::size_t left() const { return bytes_.size(); }

 private:
  std::string_view bytes_;
};

std::optional<std::string> span_of(std::string_view text, std::uint64_t offset, std::size_t size) {
  // The offset is tested first so that the subtraction cannot wrap. In a text of 100 bytes, 20
  // bytes from offset 90 are refused, as only 10 remain.
  if (offset > text.size() || size > text.size() - offset) return std::nullopt;
  return std::string(text.substr(static_cast<std::size_t>(offset), size));
}

// The reader holds a view, not a copy, so the text must stay in place as long as the reader is
// used.
DiarySpanReader reader_of(std::string_view text) {
  return [text](std::uint64_t offset, std::size_t size) { return span_of(text, offset, size); };
}

}  // namespace

std::uint64_t text_check(std::string_view text) {
  // FNV-1a, 64 bits.
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char ch : text) {
    // Without the cast, a byte above 127 would be sign-extended where char is signed and give
    // another hash.
    hash ^= static_cast<unsigned char>(ch);
    hash *= 1099511628211ULL;
  }
  return hash;
}

DiaryIndex::DiaryIndex(std::string_view text) {
  add(text, 0);
  finish();
}

// State passes from piece to piece in lines_, in_run_ and run_date_, so a run may go on across the
// border between two pieces.
void DiaryIndex::add(std::string_view lines, std::uint64_t offset) {
  const char* const start = lines.data();
  const char* const stop = start + lines.size();
  // Kept in locals while the lines go by, and in the index at the end.
  std::uint32_t number = lines_;
  const char* whole_end = start;
  Run* run = in_run_ ? &runs_.back() : nullptr;  // the run of the line before
  for (const char* line = start; line < stop;) {
    const auto* const end =
        static_cast<const char*>(std::memchr(line, '\n', static_cast<std::size_t>(stop - line)));
    if (end == nullptr) {
      // The cut line is numbered but not counted: lines_ and whole_end_ stay before it, so a
      // continued index can read it again once it is whole.
      cut_short_ = number + 1;
      break;
    }
    ++number;
    const auto length = static_cast<std::size_t>(end - line);
    const char* const here = line;
    line = end + 1;
    whole_end = line;
    // Most lines are of the day of the line before: this runs for every
    // line, and looks at nothing more than its date's characters.
    if (run != nullptr && date_ends(here, length) && same_date(here, run_date_)) {
      ++run->lines;
      // The extra byte is the LF. Each run thus ends exactly where the next line starts, which
      // read_runs() relies on to join runs.
      run->size += length + 1;
      continue;
    }
    // Whatever else the line is, it ends the run, even a blank or # line: a run has no gaps, so
    // the same date after one starts a new run.
    run = nullptr;
    const std::uint64_t at = offset + static_cast<std::uint64_t>(here - start);
    if (length == 0 || here[0] == '#' || (length == 1 && here[0] == '\r')) continue;
    const std::optional<Date> parsed =
        date_ends(here, length) ? parse_date(std::string_view(here, kDateLength)) : std::nullopt;
    if (!parsed) {
      undated_.push_back({0, number, 1, at, length + 1});
      continue;
    }
    // Adding a run may move the others in memory, so the pointer is taken afresh from what
    // emplace_back returns.
    run = &runs_.emplace_back(Run{day_number(*parsed), number, 1, at, length + 1});
    std::memcpy(run_date_, here, kDateLength);
  }
  lines_ = number;
  if (whole_end != start) whole_end_ = offset + static_cast<std::uint64_t>(whole_end - start);
  in_run_ = run != nullptr;
}

// Call it after the last add(): until then by_day_ may not match runs_, and the binary search in
// read() needs runs in day order.
void DiaryIndex::finish() {
  by_day_.clear();
  const auto earlier = [](const Run& a, const Run& b) { return a.day < b.day; };
  // A diary kept day by day is in order already.
  if (std::is_sorted(runs_.begin(), runs_.end(), earlier)) return;
  by_day_.resize(runs_.size());
  for (std::size_t i = 0; i < runs_.size(); ++i) by_day_[i] = static_cast<std::uint32_t>(i);
  // Stable, so runs of one day keep their file order: days 5, 7, 5 give by_day_ 0, 2, 1.
  std::stable_sort(by_day_.begin(), by_day_.end(),
                   [this](std::uint32_t a, std::uint32_t b) { return runs_[a].day < runs_[b].day; });
}

std::string DiaryIndex::saved(const DiaryMark& mark) const {
  std::string bytes(kSavedHead);
  // The 12 are four numbers of the mark, seven of the index and the check; each run adds five.
  // Three runs take 8 * 27 = 216 bytes behind the first line.
  bytes.reserve(kSavedHead.size() + 8 * (12 + 5 * (runs_.size() + undated_.size())));
  for (const std::uint64_t number :
       {mark.device, mark.inode, static_cast<std::uint64_t>(mark.modified_ns), mark.end_check})
    put_number(bytes, number);
  std::uint64_t date = 0;  // the run's date, its ten characters in two numbers
  std::uint64_t date_tail = 0;
  std::memcpy(&date, run_date_, 8);
  std::memcpy(&date_tail, run_date_ + 8, 2);
  for (const std::uint64_t number : {std::uint64_t{lines_}, whole_end_, std::uint64_t{in_run_}, date,
                                     date_tail, std::uint64_t{runs_.size()}, std::uint64_t{undated_.size()}})
    put_number(bytes, number);
  for (const std::vector<Run>* runs : {&runs_, &undated_}) {
    for (const Run& run : *runs) {
      // Through 32 bits, so that a day before 1970 fits the reader's cast: -1 is written as
      // 4294967295 and comes back as -1.
      put_number(bytes, static_cast<std::uint32_t>(run.day));
      put_number(bytes, run.number);
      put_number(bytes, run.lines);
      put_number(bytes, run.offset);
      put_number(bytes, run.size);
    }
  }
  // The check is worked out before it is appended, so it covers the first line and every number
  // but itself.
  put_number(bytes, text_check(bytes));
  return bytes;
}

// `mark` must point to a DiaryMark; it is written only when the whole index has been accepted.
std::optional<DiaryIndex> DiaryIndex::from_saved(std::string_view bytes, DiaryMark* mark) {
  if (!bytes.starts_with(kSavedHead) || bytes.size() < kSavedHead.size() + 8) return std::nullopt;
  const std::string_view body = bytes.substr(0, bytes.size() - 8);
  if (SavedNumbers(bytes.substr(body.size())).next() != text_check(body)) return std::nullopt;
  SavedNumbers numbers(body.substr(kSavedHead.size()));
  std::uint64_t marks[4];
  for (std::uint64_t& number : marks) {
    const std::optional<std::uint64_t> read = numbers.next();
    if (!read) return std::nullopt;
    number = *read;
  }
  std::uint64_t head[7];
  for (std::uint64_t& number : head) {
    const std::optional<std::uint64_t> read = numbers.next();
    if (!read) return std::nullopt;
    number = *read;
  }
  constexpr std::size_t kRunNumbers = 5;
  // Used only after both counts are found to fit 32 bits, so neither the sum nor its product with
  // 40 can overflow. Three runs must leave exactly 120 bytes.
  const std::uint64_t count = head[5] + head[6];
  if (head[0] > UINT32_MAX || head[2] > 1 || head[5] > UINT32_MAX || head[6] > UINT32_MAX ||
      numbers.left() != count * kRunNumbers * 8)
    return std::nullopt;
  DiaryIndex index;
  index.lines_ = static_cast<std::uint32_t>(head[0]);
  index.whole_end_ = head[1];
  index.in_run_ = head[2] == 1;
  std::memcpy(index.run_date_, &head[3], 8);
  std::memcpy(index.run_date_ + 8, &head[4], 2);
  for (std::uint64_t i = 0; i < count; ++i) {
    std::uint64_t run[kRunNumbers];
    for (std::uint64_t& number : run) number = *numbers.next();
    // Every run within the indexed part and its lines, in the file's order.
    if (run[1] == 0 || run[1] > index.lines_ || run[2] == 0 || run[2] > index.lines_ - run[1] + 1 ||
        run[3] > index.whole_end_ || run[4] == 0 || run[4] > index.whole_end_ - run[3])
      return std::nullopt;
    (i < head[5] ? index.runs_ : index.undated_)
        .push_back({static_cast<std::int32_t>(static_cast<std::uint32_t>(run[0])),
                    static_cast<std::uint32_t>(run[1]), static_cast<std::uint32_t>(run[2]), run[3], run[4]});
  }
  // add() would otherwise take the last run of an empty list.
  if (index.in_run_ && index.runs_.empty()) return std::nullopt;
  *mark = {marks[0], marks[1], static_cast<std::int64_t>(marks[2]), marks[3]};
  return index;
}

DiaryIndex DiaryIndex::continued() const {
  // lines_, whole_end_, in_run_ and run_date_ are kept, so numbering and an open run go on; the
  // cut line is forgotten because it will be added again.
  DiaryIndex index = *this;
  index.cut_short_ = 0;
  index.by_day_.clear();
  return index;
}

void DiaryIndex::read_runs(const DiarySpanReader& text, std::vector<const Run*> runs, bool dated,
                           DiaryRead& read) const {
  // Callers pass runs in day order; sorting by line number restores file order and brings
  // neighbours together.
  std::sort(runs.begin(), runs.end(), [](const Run* a, const Run* b) { return a->number < b->number; });
  // Runs that follow one another in the file are read in one piece.
  for (std::size_t first = 0; first < runs.size();) {
    std::size_t last = first;
    while (last + 1 < runs.size() && runs[last + 1]->offset == runs[last]->offset + runs[last]->size) ++last;
    // Two runs at offsets 0 and 40, of 40 and 60 bytes, are fetched as one piece of 100.
    const std::uint64_t from = runs[first]->offset;
    const std::optional<std::string> bytes =
        text(from, static_cast<std::size_t>(runs[last]->offset + runs[last]->size - from));
    if (!bytes) {
      // A piece that cannot be fetched is reported by its line numbers, and the later pieces are
      // still read.
      read.stale = true;
      const std::uint32_t end = runs[last]->number + runs[last]->lines - 1;
      read.skipped.push_back({static_cast<int>(runs[first]->number),
                              "Lines " + std::to_string(runs[first]->number) + " to " + std::to_string(end) +
                                  " of the diary cannot be read now."});
      first = last + 1;
      continue;
    }
    const std::string_view piece = *bytes;
    for (std::size_t i = first; i <= last; ++i) {
      const Run& run = *runs[i];
      auto at = static_cast<std::size_t>(run.offset - from);
      const std::size_t run_end = at + static_cast<std::size_t>(run.size);
      for (std::uint32_t n = 0; n < run.lines; ++n) {
        const std::size_t end = piece.find('\n', at);
        const std::string_view line = end < run_end ? piece.substr(at, end - at) : std::string_view();
        // A missing LF gives npos, which is also past run_end. The break drops only the rest of
        // this run, since the next one starts from its own offset.
        if (end >= run_end || (dated && !of_day(line, run.day))) {
          read.stale = true;
          break;
        }
        read_diary_line(line, static_cast<int>(run.number + n), read);
        at = end + 1;
      }
    }
    first = last + 1;
  }
}

DiaryRead DiaryIndex::read(const DiarySpanReader& text, Date first, Date last) const {
  DiaryRead read;
  // The first run of a day not before `first`, then each up to `last`.
  std::size_t low = 0;
  // The search keeps the answer within low to high: for days 3, 5, 5, 9 and a first day of 5 it
  // ends at 1, and at runs_.size() when every day is earlier.
  std::size_t high = runs_.size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (by_day(middle).day < day_number(first)) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  std::vector<const Run*> runs;
  for (std::size_t i = low; i < runs_.size() && by_day(i).day <= day_number(last); ++i)
    runs.push_back(&by_day(i));
  read_runs(text, std::move(runs), true, read);
  return read;
}

DiaryRead DiaryIndex::read(std::string_view text, Date first, Date last) const {
  return read(reader_of(text), first, last);
}

DiaryRead DiaryIndex::read_from(const DiarySpanReader& text, Date first) const {
  // An empty index has no last run to ask. The max keeps the range from turning round when `first`
  // is later than every day; it then finds nothing.
  return runs_.empty()
             ? DiaryRead{}
             : read(text, first, date_of(std::max(by_day(runs_.size() - 1).day, day_number(first))));
}

DiaryRead DiaryIndex::read_from(std::string_view text, Date first) const {
  return read_from(reader_of(text), first);
}

DiaryRead DiaryIndex::undated(const DiarySpanReader& text) const {
  DiaryRead read;
  std::vector<const Run*> runs;
  for (const Run& run : undated_) runs.push_back(&run);
  // These runs carry day 0 only as a filler, so the date check is turned off for them.
  read_runs(text, std::move(runs), false, read);
  if (cut_short_ != 0) read.skipped.push_back(cut_short_note(static_cast<int>(cut_short_)));
  return read;
}

DiaryRead DiaryIndex::undated(std::string_view text) const { return undated(reader_of(text)); }

std::vector<Date> DiaryIndex::days_latest_first() const {
  std::vector<Date> days;
  for (std::size_t i = runs_.size(); i-- > 0;) {
    // Runs of one day stand together in day order, so comparing with the last date pushed is
    // enough: 3, 5, 5, 9 gives 9, 5, 3.
    if (days.empty() || day_number(days.back()) != by_day(i).day) days.push_back(date_of(by_day(i).day));
  }
  return days;
}

}  // namespace forkwise
