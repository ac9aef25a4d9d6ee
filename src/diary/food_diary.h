// FORKDIARY: every food eaten, one a line, a plain text file (UTF-8) the
// person can read and show at the next visit:
//
//   2026-12-20<TAB>Breakfast<TAB>bread<TAB>1 sl<TAB>2<TAB>1<TAB>80<TAB>3<TAB>15<TAB>1
//
// the date, the meal, the food's name and unit, the quantity as typed, and
// the food's group and calories, protein, carbohydrate and fat per unit as
// they were when it was entered, so that a later change of FORKBASE never
// rewrites the past.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "diary/calendar_date.h"
#include "nutrition/work_entry.h"

namespace forkwise {

struct DiaryEntry {
  Date date;
  std::string meal;  // code page 437
  WorkEntry food;    // name padded to 15, unit to 5, as the food list holds them
  int line = 0;      // where it stands in the file (from 1); 0 until written
};

struct DiaryNote {
  int line = 0;
  std::string text;
};

struct DiaryRead {
  std::vector<DiaryEntry> entries;  // in file order
  std::vector<DiaryNote> skipped;   // lines that could not be read, and why
};

// The first line of a new diary.
std::string_view diary_header_line();

// One entry as a whole line, ended by a line end.
std::string diary_line(const DiaryEntry& entry);

// Every line that can be read. A line that cannot is skipped with a note;
// so is a last line without its line end, which a write cut short by a
// crash leaves, and which never stops the rest from loading.
DiaryRead read_diary(std::string_view text);

// The file with the entry on line `line` put in its place (or taken out
// when `replacement` is null); every other line stays as it is.
std::string diary_with_line_replaced(std::string_view text, int line, const DiaryEntry* replacement);

// The foods of one meal of one day, in the order they were entered.
std::vector<const DiaryEntry*> meal_entries(const std::vector<DiaryEntry>& entries, Date date,
                                            std::string_view meal);

}  // namespace forkwise
