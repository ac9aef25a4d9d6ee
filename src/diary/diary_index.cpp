#include "diary/diary_index.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace forkwise {

namespace {

std::int32_t day_number(Date date) {
  return static_cast<std::int32_t>(std::chrono::sys_days(date).time_since_epoch().count());
}

Date date_of(std::int32_t day) { return Date(std::chrono::sys_days(std::chrono::days(day))); }

constexpr std::size_t kDateLength = 10;  // 2026-12-20

// Whether two texts of a date's length are the same, in two loads each.
bool same_date(const char* a, const char* b) {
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
  return length >= kDateLength &&
         (length == kDateLength || line[kDateLength] == '\t' || line[kDateLength] == '\r');
}

// The line ends of a text one after another, found sixty-four bytes at a
// time: a diary's lines are short, and a search called for each would cost
// more than the look at its date.
class LineEnds {
 public:
  LineEnds(const char* from, const char* stop) : block_(from), stop_(stop) {
    if (from < stop) mask_ = block_mask();
  }

  // The next LF, or null when there is none.
  const char* next() {
    while (mask_ == 0) {
      if (stop_ - block_ <= kBlock) return nullptr;
      block_ += kBlock;
      mask_ = block_mask();
    }
    const int bit = __builtin_ctzll(mask_);
    mask_ &= mask_ - 1;
    return block_ + bit;
  }

 private:
  static constexpr std::ptrdiff_t kBlock = 64;

  // A bit for each LF of the block at block_ (fewer bytes at the end).
  std::uint64_t block_mask() const {
#if defined(__SSE2__)
    if (stop_ - block_ >= kBlock) {
      const __m128i line_end = _mm_set1_epi8('\n');
      std::uint64_t mask = 0;
      for (int part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block_ + 16 * part));
        const auto bits = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, line_end)));
        mask |= static_cast<std::uint64_t>(bits) << (16 * part);
      }
      return mask;
    }
#endif
    std::uint64_t mask = 0;
    const std::ptrdiff_t size = std::min(kBlock, stop_ - block_);
    for (std::ptrdiff_t i = 0; i < size; ++i) {
      if (block_[i] == '\n') mask |= std::uint64_t{1} << i;
    }
    return mask;
  }

  const char* block_;
  const char* stop_;
  std::uint64_t mask_ = 0;
};

std::optional<std::string> span_of(std::string_view text, std::uint64_t offset, std::size_t size) {
  if (offset > text.size() || size > text.size() - offset) return std::nullopt;
  return std::string(text.substr(static_cast<std::size_t>(offset), size));
}

DiarySpanReader reader_of(std::string_view text) {
  return [text](std::uint64_t offset, std::size_t size) { return span_of(text, offset, size); };
}

}  // namespace

DiaryIndex::DiaryIndex(std::string_view text) {
  add(text, 0);
  finish();
}

void DiaryIndex::add(std::string_view lines, std::uint64_t offset) {
  const char* const start = lines.data();
  const char* const stop = start + lines.size();
  LineEnds ends(start, stop);
  for (const char* line = start; line < stop;) {
    ++lines_;
    const char* const end = ends.next();
    if (end == nullptr) {
      cut_short_ = lines_;
      in_run_ = false;
      break;
    }
    const auto length = static_cast<std::size_t>(end - line);
    const char* const here = line;
    line = end + 1;
    // Most lines are of the day of the line before: this runs for every
    // line, and looks at nothing more than its date's characters.
    if (in_run_ && date_ends(here, length) && same_date(here, run_date_)) {
      Run& run = runs_.back();
      ++run.lines;
      run.size += length + 1;
      continue;
    }
    in_run_ = false;
    const std::uint64_t at = offset + static_cast<std::uint64_t>(here - start);
    if (length == 0 || here[0] == '#' || (length == 1 && here[0] == '\r')) continue;
    const std::optional<Date> parsed =
        date_ends(here, length) ? parse_date(std::string_view(here, kDateLength)) : std::nullopt;
    if (!parsed) {
      undated_.push_back({0, lines_, 1, at, length + 1});
      continue;
    }
    runs_.push_back({day_number(*parsed), lines_, 1, at, length + 1});
    std::memcpy(run_date_, here, kDateLength);
    in_run_ = true;
  }
}

void DiaryIndex::finish() {
  in_run_ = false;
  const auto by_day = [](const Run& a, const Run& b) { return a.day < b.day; };
  // A diary kept day by day is in order already.
  if (!std::is_sorted(runs_.begin(), runs_.end(), by_day)) std::stable_sort(runs_.begin(), runs_.end(), by_day);
}

void DiaryIndex::read_runs(const DiarySpanReader& text, std::vector<const Run*> runs, DiaryRead& read) const {
  std::sort(runs.begin(), runs.end(), [](const Run* a, const Run* b) { return a->number < b->number; });
  // Runs that follow one another in the file are read in one piece.
  for (std::size_t first = 0; first < runs.size();) {
    std::size_t last = first;
    while (last + 1 < runs.size() && runs[last + 1]->offset == runs[last]->offset + runs[last]->size) ++last;
    const std::uint64_t from = runs[first]->offset;
    const std::optional<std::string> bytes =
        text(from, static_cast<std::size_t>(runs[last]->offset + runs[last]->size - from));
    if (!bytes) {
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
      for (std::uint32_t n = 0; n < run.lines && at < piece.size(); ++n) {
        const std::size_t end = std::min(piece.find('\n', at), piece.size());
        read_diary_line(piece.substr(at, end - at), static_cast<int>(run.number + n), read);
        at = end + 1;
      }
    }
    first = last + 1;
  }
}

DiaryRead DiaryIndex::read(const DiarySpanReader& text, Date first, Date last) const {
  DiaryRead read;
  const auto from = std::lower_bound(runs_.begin(), runs_.end(), day_number(first),
                                     [](const Run& run, std::int32_t day) { return run.day < day; });
  const auto to = std::upper_bound(runs_.begin(), runs_.end(), day_number(last),
                                   [](std::int32_t day, const Run& run) { return day < run.day; });
  std::vector<const Run*> runs;
  for (auto run = from; run < to; ++run) runs.push_back(&*run);
  read_runs(text, std::move(runs), read);
  return read;
}

DiaryRead DiaryIndex::read(std::string_view text, Date first, Date last) const {
  return read(reader_of(text), first, last);
}

DiaryRead DiaryIndex::read_from(const DiarySpanReader& text, Date first) const {
  return runs_.empty() ? DiaryRead{}
                       : read(text, first, date_of(std::max(runs_.back().day, day_number(first))));
}

DiaryRead DiaryIndex::read_from(std::string_view text, Date first) const {
  return read_from(reader_of(text), first);
}

DiaryRead DiaryIndex::undated(const DiarySpanReader& text) const {
  DiaryRead read;
  std::vector<const Run*> runs;
  for (const Run& run : undated_) runs.push_back(&run);
  read_runs(text, std::move(runs), read);
  if (cut_short_ != 0) read.skipped.push_back(cut_short_note(static_cast<int>(cut_short_)));
  return read;
}

DiaryRead DiaryIndex::undated(std::string_view text) const { return undated(reader_of(text)); }

std::vector<Date> DiaryIndex::days_latest_first() const {
  std::vector<Date> days;
  for (auto run = runs_.rbegin(); run != runs_.rend(); ++run) {
    if (days.empty() || day_number(days.back()) != run->day) days.push_back(date_of(run->day));
  }
  return days;
}

}  // namespace forkwise
