// FORKDIARY as any bytes a person, an editor or a crash can leave in it:
// foods, glucose readings and notes are read without a crash, each line read
// writes back into one that reads the same (a food's line the very same),
// and the record and the review made of them keep to their lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "diary/care_record.h"
#include "diary/food_diary.h"
#include "diary/glucose_review.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const forkwise::DiaryRead diary = forkwise::read_diary(text);

  std::string lines;
  for (const forkwise::DiaryEntry& entry : diary.entries) lines += forkwise::diary_line(entry);
  for (const forkwise::GlucoseReading& reading : diary.readings) lines += forkwise::diary_line(reading);
  for (const forkwise::MealNote& note : diary.notes) lines += forkwise::diary_line(note);
  const forkwise::DiaryRead back = forkwise::read_diary(lines);
  if (!back.skipped.empty() || back.entries.size() != diary.entries.size() ||
      back.readings.size() != diary.readings.size() || back.notes.size() != diary.notes.size())
    std::abort();
  for (std::size_t i = 0; i < diary.entries.size(); ++i)
    if (forkwise::diary_line(back.entries[i]) != forkwise::diary_line(diary.entries[i])) std::abort();
  for (std::size_t i = 0; i < diary.readings.size(); ++i) {
    const forkwise::GlucoseReading& a = diary.readings[i];
    const forkwise::GlucoseReading& b = back.readings[i];
    if (a.date != b.date || a.meal != b.meal || a.time != b.time || a.kind != b.kind || !(a.value == b.value))
      std::abort();
  }
  for (std::size_t i = 0; i < diary.notes.size(); ++i) {
    const forkwise::MealNote& a = diary.notes[i];
    const forkwise::MealNote& b = back.notes[i];
    if (a.date != b.date || a.meal != b.meal || a.time != b.time || a.text != b.text) std::abort();
  }

  // The record and the review of the days of the first reading, in both units.
  if (!diary.readings.empty()) {
    forkwise::PlanHistory plans = forkwise::read_plan_history(
                                      "glucose before meals: 80-130\nglucose after meals: under 180\n"
                                      "Breakfast: 2 bread\nLunch: 2 bread\n")
                                      .history;
    for (const forkwise::GlucoseUnit unit : {forkwise::GlucoseUnit::kMgDl, forkwise::GlucoseUnit::kMmolL}) {
      plans.plans.front().plan.glucose.unit = unit;
      const forkwise::Date last = diary.readings.front().date;
      for (const std::string& line :
           forkwise::care_record_lines(plans, diary, last, forkwise::kDefaultRecordDays))
        if (line.size() > 79) std::abort();
      for (const std::string& line : forkwise::review_lines(forkwise::glucose_review(plans, diary, last, 7)))
        if (line.size() > 79) std::abort();
    }
  }
  return 0;
}
