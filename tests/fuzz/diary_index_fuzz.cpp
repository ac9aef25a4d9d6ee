// The index of FORKDIARY's days over any bytes a person, an editor or a crash
// can leave in it: every day read through the index, with what belongs to no
// day, is exactly the whole diary read, line for line, and a span of days
// holds just the lines of those days that the whole read holds.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diary/diary_index.h"
#include "diary/food_diary.h"
#include "fuzz_check.h"

namespace {

using forkwise::Date;
using forkwise::DiaryRead;

using forkwise::fuzz::check;

// Each line read, as its number and the line it writes back, in file order;
// only those of the days from `first` to `last`.
std::vector<std::pair<int, std::string>> lines(const DiaryRead& read, Date first, Date last) {
  std::vector<std::pair<int, std::string>> all;
  const auto in_span = [&](const auto& line) { return line.date >= first && line.date <= last; };
  for (const auto& entry : read.entries)
    if (in_span(entry)) all.emplace_back(entry.line, forkwise::diary_line(entry));
  for (const auto& reading : read.readings)
    if (in_span(reading)) all.emplace_back(reading.line, forkwise::diary_line(reading));
  for (const auto& note : read.notes)
    if (in_span(note)) all.emplace_back(note.line, forkwise::diary_line(note));
  std::sort(all.begin(), all.end());
  return all;
}

std::vector<std::pair<int, std::string>> skipped(const DiaryRead& read) {
  std::vector<std::pair<int, std::string>> all;
  for (const auto& note : read.skipped) all.emplace_back(note.line, note.text);
  std::sort(all.begin(), all.end());
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Date last_day{std::chrono::year{9999}, std::chrono::December, std::chrono::day{31}};
  const DiaryRead whole = forkwise::read_diary(text);
  const forkwise::DiaryIndex index(text);

  // Every day and what belongs to none: the whole read.
  const DiaryRead every_day = index.read_from(text, forkwise::kFirstDiaryDay);
  const DiaryRead undated = index.undated(text);
  check(lines(every_day, forkwise::kFirstDiaryDay, last_day) ==
            lines(whole, forkwise::kFirstDiaryDay, last_day),
        "the days read through the index are not the whole read's");
  check(undated.entries.empty() && undated.readings.empty() && undated.notes.empty(),
        "a line of no day is read as a day's");
  std::vector<forkwise::DiaryNote> notes = every_day.skipped;
  notes.insert(notes.end(), undated.skipped.begin(), undated.skipped.end());
  check(skipped(DiaryRead{{}, {}, {}, notes}) == skipped(whole),
        "the lines skipped are not the whole read's");

  check(!every_day.stale && !undated.stale, "the text the index was made of reads as stale");

  // Made in two pieces parted between lines, as the file is read; and the
  // index of the first piece, kept in a file and read back, gone on with
  // the rest, as a start after lines were added: the same as the whole's.
  const std::size_t cut = std::min(text.size(), text.find('\n', text.size() / 2) + 1);
  forkwise::DiaryIndex pieces;
  pieces.add(text.substr(0, cut), 0);
  pieces.add(text.substr(cut), cut);
  pieces.finish();
  forkwise::DiaryMark mark;
  std::optional<forkwise::DiaryIndex> kept =
      forkwise::DiaryIndex::from_saved(forkwise::DiaryIndex(text.substr(0, cut)).saved({}), &mark);
  check(kept.has_value(), "an index kept in a file is not read back");
  forkwise::DiaryIndex continued = kept->continued();
  continued.add(text.substr(continued.whole_end()), continued.whole_end());
  continued.finish();
  for (const forkwise::DiaryIndex* other : {&pieces, &continued}) {
    const DiaryRead days = other->read_from(text, forkwise::kFirstDiaryDay);
    check(lines(days, forkwise::kFirstDiaryDay, last_day) ==
                  lines(every_day, forkwise::kFirstDiaryDay, last_day) &&
              skipped(days) == skipped(every_day) && skipped(other->undated(text)) == skipped(undated) &&
              other->days_latest_first() == index.days_latest_first(),
          "an index made in pieces or gone on with is not the whole's");
  }

  // The days it has, latest first, each with lines; a span of some of them.
  const std::vector<Date> days = index.days_latest_first();
  check(std::is_sorted(days.rbegin(), days.rend()) &&
            std::adjacent_find(days.begin(), days.end()) == days.end(),
        "the days are not each once, latest first");
  if (days.empty()) return 0;
  const Date first = days[days.size() / 2];
  const Date last = days[days.size() / 3];
  const DiaryRead span = index.read(text, first, last);
  check(lines(span, first, last) == lines(whole, first, last),
        "a span is not the whole read's lines of its days");
  check(lines(span, forkwise::kFirstDiaryDay, last_day).size() == lines(span, first, last).size(),
        "a span holds a line of another day");
  check(!lines(index.read(text, days.front(), days.front()), days.front(), days.front()).empty() ||
            !index.read(text, days.front(), days.front()).skipped.empty(),
        "a day of the index has no line");
  return 0;
}
