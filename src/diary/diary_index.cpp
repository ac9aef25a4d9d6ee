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

// Whether two dates' texts, of ten characters each, are the same.
bool same_date(std::string_view a, std::string_view b) {
  std::uint64_t head_a = 0;
  std::uint64_t head_b = 0;
  std::uint16_t tail_a = 0;
  std::uint16_t tail_b = 0;
  std::memcpy(&head_a, a.data(), sizeof head_a);
  std::memcpy(&head_b, b.data(), sizeof head_b);
  std::memcpy(&tail_a, a.data() + sizeof head_a, sizeof tail_a);
  std::memcpy(&tail_b, b.data() + sizeof head_b, sizeof tail_b);
  return head_a == head_b && tail_a == tail_b;
}

}  // namespace

DiaryIndex::DiaryIndex(std::string_view text) {
  constexpr std::size_t kDateLength = 10;  // 2026-12-20
  std::string_view last_date;              // the date the run before began with
  bool in_run = false;                     // the line before is in the last run
  std::uint32_t number = 0;
  for (std::size_t at = 0; at < text.size();) {
    ++number;
    const void* found = std::memchr(text.data() + at, '\n', text.size() - at);
    if (found == nullptr) {
      cut_short_ = number;
      break;
    }
    const auto end = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
    const std::string_view line(text.data() + at, end - at);
    const std::size_t offset = at;
    at = end + 1;
    if (line.empty() || line.front() == '#' || line == "\r") {
      in_run = false;
      continue;
    }
    // Most lines are of the day of the line before: their date is only
    // compared with its text, in two loads (this runs for every line).
    const std::string_view date = line.substr(0, kDateLength);
    const bool date_ends =
        line.size() >= kDateLength &&
        (line.size() == kDateLength || line[kDateLength] == '\t' || line[kDateLength] == '\r');
    if (in_run && date_ends && same_date(date, last_date)) {
      ++runs_.back().lines;
      continue;
    }
    const std::optional<Date> parsed = date_ends ? parse_date(date) : std::nullopt;
    if (!parsed) {
      undated_.push_back({0, offset, number, 1});
      in_run = false;
      continue;
    }
    runs_.push_back({day_number(*parsed), offset, number, 1});
    last_date = date;
    in_run = true;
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
