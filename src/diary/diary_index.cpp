#include "diary/diary_index.h"

#include <algorithm>
#include <chrono>
#include <cstring>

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

}  // namespace

DiaryIndex::DiaryIndex(std::string_view text) {
  const char* const start = text.data();
  const char* const stop = start + text.size();
  const char* last_date = nullptr;  // the date the last run began with, while the line before is in it
  std::uint32_t number = 0;
  for (const char* at = start; at < stop;) {
    ++number;
    const auto* end = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(stop - at)));
    if (end == nullptr) {
      cut_short_ = number;
      break;
    }
    const char* const line = at;
    const auto length = static_cast<std::size_t>(end - line);
    at = end + 1;
    // Most lines are of the day of the line before: this runs for every
    // line, and looks at nothing more than its date's characters.
    if (last_date != nullptr && date_ends(line, length) && same_date(line, last_date)) {
      ++runs_.back().lines;
      continue;
    }
    last_date = nullptr;
    const auto offset = static_cast<std::size_t>(line - start);
    if (length == 0 || line[0] == '#' || (length == 1 && line[0] == '\r')) continue;
    const std::optional<Date> parsed =
        date_ends(line, length) ? parse_date(std::string_view(line, kDateLength)) : std::nullopt;
    if (!parsed) {
      undated_.push_back({0, offset, number, 1});
      continue;
    }
    runs_.push_back({day_number(*parsed), offset, number, 1});
    last_date = line;
  }
  std::stable_sort(runs_.begin(), runs_.end(), [](const Run& a, const Run& b) { return a.day < b.day; });
}

void DiaryIndex::read_runs(std::string_view text, std::vector<const Run*> runs, DiaryRead& read) const {
  std::sort(runs.begin(), runs.end(), [](const Run* a, const Run* b) { return a->number < b->number; });
  for (const Run* run : runs) {
    std::size_t at = run->offset;
    for (std::uint32_t i = 0; i < run->lines && at < text.size(); ++i) {
      const std::size_t end = std::min(text.find('\n', at), text.size());
      read_diary_line(text.substr(at, end - at), static_cast<int>(run->number + i), read);
      at = end + 1;
    }
  }
}

DiaryRead DiaryIndex::read(std::string_view text, Date first, Date last) const {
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

DiaryRead DiaryIndex::read_from(std::string_view text, Date first) const {
  return runs_.empty() ? DiaryRead{}
                       : read(text, first, date_of(std::max(runs_.back().day, day_number(first))));
}

DiaryRead DiaryIndex::undated(std::string_view text) const {
  DiaryRead read;
  std::vector<const Run*> runs;
  for (const Run& run : undated_) runs.push_back(&run);
  read_runs(text, std::move(runs), read);
  if (cut_short_ != 0) read.skipped.push_back(cut_short_note(static_cast<int>(cut_short_)));
  return read;
}

std::vector<Date> DiaryIndex::days_latest_first() const {
  std::vector<Date> days;
  for (auto run = runs_.rbegin(); run != runs_.rend(); ++run) {
    if (days.empty() || day_number(days.back()) != run->day) days.push_back(date_of(run->day));
  }
  return days;
}

}  // namespace forkwise
