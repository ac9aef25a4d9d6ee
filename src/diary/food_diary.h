// FORKDIARY: every food eaten, one a line, a plain text file (UTF-8) the
// person can read and show at the next visit:
//
//   2026-12-20<TAB>Breakfast<TAB>bread<TAB>1 sl<TAB>2<TAB>1<TAB>80<TAB>3<TAB>15<TAB>1
//
// the date, the meal, the food's name and unit, the quantity as typed, and
// the food's group and calories, protein, carbohydrate and fat per unit as
// they were when it was entered, so that a later change of FORKBASE never
// rewrites the past; where the food knew any of them, its fibre, sugars,
// saturated fat, sodium, potassium and cholesterol per unit follow, each
// empty where it was not known. Beside the foods stand glucose readings and notes:
//
//   2026-12-20<TAB>Breakfast<TAB>glucose<TAB>07:30<TAB>before<TAB>6.2<TAB>mmol/L
//   2026-12-20<TAB>Breakfast<TAB>note<TAB>07:45<TAB>took 6 u rapid
//   2026-12-20<TAB><TAB>note<TAB><TAB>ill, ate little
//
// a reading with its time, kind, value as typed (or HI, LO) and unit; a
// note with its time (none when it was not given) and its text, of a meal
// or, with no meal, of the day. A diary of foods alone reads as it always did.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diary/calendar_date.h"
#include "diary/glucose.h"
#include "fooddb/extra_nutrients.h"
#include "nutrition/work_entry.h"

namespace forkwise {

struct DiaryEntry {
  Date date;
  std::string meal;  // code page 437
  WorkEntry food;    // name padded to 15, unit to 5, as the food list holds them
  int line = 0;      // where it stands in the file (from 1); 0 until written
  // Its further nutrients per unit as they were when it was entered; none
  // known on a line written before they were kept, or for a food that
  // knew none.
  ExtraNutrients extras;
};

struct GlucoseReading {
  Date date;
  std::string meal;  // code page 437
  std::string time;  // HH:MM
  ReadingKind kind = ReadingKind::kBefore;
  GlucoseValue value;
  int line = 0;
};

// What a person writes beside a meal or a day: a walk, a low and how it was
// treated, the medicine taken, as typed. Nothing reads a dose out of it.
struct MealNote {
  Date date;
  std::string meal;  // code page 437; empty for a note of the whole day
  std::string time;  // HH:MM, or empty
  std::string text;  // code page 437
  int line = 0;
};

// The longest note a line keeps.
inline constexpr std::size_t kMaxNoteLength = 200;

struct DiaryNote {
  int line = 0;
  std::string text;
};

struct DiaryRead {
  std::vector<DiaryEntry> entries;  // in file order
  std::vector<GlucoseReading> readings;
  std::vector<MealNote> notes;
  std::vector<DiaryNote> skipped;  // lines that could not be read, and why
  // Read through an index that does not fit the file (another program
  // changed it in its place): the file is to be read again.
  bool stale = false;
};

// The first line of a new diary.
std::string_view diary_header_line();

// One entry as a whole line, ended by a line end.
std::string diary_line(const DiaryEntry& entry);
std::string diary_line(const GlucoseReading& reading);
std::string diary_line(const MealNote& note);

// Why FORKDIARY could not read the entry's line back (a food of a FORKBASE
// edited by hand may hold values no food has): such a line is never
// written. Empty when it reads back.
std::string diary_line_refusal(const DiaryEntry& entry);

// Every line that can be read. A line that cannot is skipped with a note;
// so is a last line without its line end, which a write cut short by a
// crash leaves, and which never stops the rest from loading.
DiaryRead read_diary(std::string_view text);
// One line (without its LF) of number `number` read into `read` as
// read_diary reads it: a comment or blank line is passed over, a line that
// cannot be read noted in read.skipped.
void read_diary_line(std::string_view line, int number, DiaryRead& read);
// What is said of a last line without its line end.
DiaryNote cut_short_note(int number);

// The file with the entry on line `line` put in its place (or taken out
// when `replacement` is null); every other line stays as it is.
std::string diary_with_line_replaced(std::string_view text, int line, const DiaryEntry* replacement);
// The same with the replacement as a whole line (with its line end), or
// none to take the line out.
std::string diary_with_line_replaced(std::string_view text, int line, std::optional<std::string> replacement);

// The file with the foods, glucose readings and notes of `meal` from the day
// `from` on put under the name `renamed`; every other line stays as it is.
// `diary` is the file's, as read.
std::string diary_with_meal_renamed(std::string_view text, const DiaryRead& diary, Date from,
                                    std::string_view meal, std::string_view renamed);

// How many foods of `meal` the diary holds from the day `from` on.
int meal_foods_from(const std::vector<DiaryEntry>& entries, Date from, std::string_view meal);
// How many foods, readings and notes of `meal` the diary holds from the
// day `from` on: what a rename of the meal moves.
struct MealLineCounts {
  int foods = 0;
  int readings = 0;
  int notes = 0;
};
MealLineCounts meal_lines_from(const DiaryRead& diary, Date from, std::string_view meal);

// The foods of one meal of one day, in the order they were entered.
std::vector<const DiaryEntry*> meal_entries(const std::vector<DiaryEntry>& entries, Date date,
                                            std::string_view meal);

// The readings of one meal of one day, in the order of their times (and of
// the file where two share one); the notes of one meal (or of the day, for
// an empty meal) in file order.
std::vector<const GlucoseReading*> meal_readings(const std::vector<GlucoseReading>& readings, Date date,
                                                 std::string_view meal);
std::vector<const MealNote*> meal_notes(const std::vector<MealNote>& notes, Date date, std::string_view meal);

}  // namespace forkwise
