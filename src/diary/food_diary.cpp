#include "diary/food_diary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

#include "diary/meal_plan.h"
#include "text/cp437.h"
#include "text/decimal.h"
#include "text/line_reader.h"

namespace forkwise {

namespace {

constexpr std::string_view kHeader =
    "# FORKDIARY: date, meal, food, unit, quantity, then the food's group and its calories, protein, "
    "carbohydrate and fat per unit, and where any is known its fibre, sugars, saturated fat (g), sodium, "
    "potassium and cholesterol (mg) per unit, empty where not known; a reading: date, meal, glucose, HH:MM, "
    "before/after/fasting/bedtime/"
    "night/other, value (or HI, LO), unit; a note: date, meal (none for the day), note, HH:MM or none, text; "
    "parted by tabs\n";
constexpr std::size_t kFieldCount = 10;
// A food line with its further nutrients; one without them reads as before,
// none of them known.
constexpr std::size_t kFullFieldCount = kFieldCount + kExtraNutrientCount;
constexpr std::size_t kReadingFieldCount = 7;
constexpr std::size_t kNoteFieldCount = 5;
constexpr std::string_view kReadingTag = "glucose";
constexpr std::string_view kNoteTag = "note";
constexpr std::size_t kNameWidth = 15;
constexpr std::size_t kUnitWidth = 5;
// A food's values as APPEND takes them into FORKBASE, and a minus that a
// FORKBASE edited by hand may hold (the loader reads it): at most 9999, as
// its four characters hold, with at most 3 places, as ".125" does.
constexpr DecimalRule kValueRule{Minus::kAllowed, 3, 9999};

// A text field holds no tab and no line end, whatever a hand-edited
// FORKBASE may hold.
std::string field(std::string_view cp437) {
  std::string text = cp437_to_utf8(cp437);
  // A tab left in would start another field and a line end another line, and the entry could not
  // be read back.
  for (char& ch : text) {
    if (ch == '\t' || ch == '\n' || ch == '\r') ch = ' ';
  }
  return text;
}

std::string trimmed(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

std::optional<float> number(std::string_view text) {
  const std::optional<Decimal> value = whole_decimal(text, kValueRule);
  if (!value) return std::nullopt;
  return value->as_float();
}

// A field of the file in code page 437; most are plain ASCII, kept as they are.
std::string cp437_field(std::string_view utf8) {
  for (const char ch : utf8) {
    if (static_cast<unsigned char>(ch) >= 0x80) return to_cp437(utf8);
  }
  return std::string(utf8);
}

// A text field of a food, a reading or a note as the line editor could have
// typed it: a control byte a hand edit left in it is a blank, so that it
// never reaches a screen or a printer as a control and the line writes back
// as it reads.
std::string typed_field(std::string_view utf8) {
  std::string text = cp437_field(utf8);
  for (char& ch : text) {
    if (static_cast<unsigned char>(ch) < 32) ch = ' ';
  }
  return text;
}

// Longer text comes back uncut, so read_line checks the width first.
std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

using Fields = std::array<std::string_view, kFullFieldCount>;

// The tab-parted fields of a line: how many, or one more than a food line
// holds when there are more.
std::size_t split_fields(std::string_view line, Fields& fields) {
  std::size_t count = 0;
  for (;;) {
    const std::size_t tab = line.find('\t');
    if (count == kFullFieldCount) return kFullFieldCount + 1;
    fields[count++] = line.substr(0, tab);
    if (tab == std::string_view::npos) return count;
    line.remove_prefix(tab + 1);
  }
}

std::string count_refusal(std::size_t count, std::size_t wanted) {
  if (count > wanted) return "it has more than " + std::to_string(wanted) + " fields";
  return "it has " + std::to_string(count) + " fields, not " + std::to_string(wanted);
}

// A food line into an entry; the reason when it cannot be read.
std::string read_food(const Fields& fields, std::size_t count, DiaryEntry& entry) {
  entry.meal = typed_field(fields[1]);
  if (entry.meal.empty()) return "it names no meal";
  std::string name = typed_field(fields[2]);
  std::string unit = typed_field(fields[3]);
  std::string quantity = cp437_field(fields[4]);
  // The name is written without the blanks that pad it: blanks alone are none.
  if (trimmed(name).empty() || name.size() > kNameWidth) return "its food name is not 1 to 15 characters";
  if (unit.size() > kUnitWidth) return "its unit is longer than 5 characters";
  if (!quantity_refusal(quantity).empty()) return "its quantity is not one the food list takes";
  entry.food.name = padded(std::move(name), kNameWidth);
  entry.food.unit = padded(std::move(unit), kUnitWidth);
  entry.food.quantity_text = std::move(quantity);
  std::array<float*, 5> values = {&entry.food.group, &entry.food.calories, &entry.food.protein,
                                  &entry.food.carbohydrate, &entry.food.fat};
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::optional<float> value = number(fields[5 + i]);
    if (!value)
      return i == 0 ? "its group is not a number" : "its values per unit are not all numbers up to 9999";
    *values[i] = *value;
  }
  if (entry.food.group < 0 || entry.food.group > 9 || entry.food.group != std::floor(entry.food.group))
    return "its group is not a digit";
  if (count == kFullFieldCount) {
    const auto extras =
        extra_nutrients_of_fields(std::span(fields).subspan<kFieldCount, kExtraNutrientCount>());
    if (!extras) return "its further nutrients per unit are not all empty or numbers";
    entry.extras = *extras;
  }
  return {};
}

std::string read_reading(const Fields& fields, GlucoseReading& reading) {
  reading.meal = typed_field(fields[1]);
  if (reading.meal.empty()) return "its reading names no meal";
  if (!is_time_of_day(fields[3])) return "its reading's time is not written as 07:30";
  reading.time = std::string(fields[3]);
  const std::optional<ReadingKind> kind = parse_reading_kind(fields[4]);
  if (!kind) return "its reading is not before, after, fasting, bedtime, night or other";
  reading.kind = *kind;
  const std::optional<GlucoseUnit> unit = parse_glucose_unit(fields[6]);
  if (!unit) return "its reading's unit is not mg/dL or mmol/L";
  const std::optional<GlucoseValue> value = read_glucose_value(fields[5], *unit);
  if (!value) return "its reading is not a value a meter shows";
  reading.value = *value;
  return {};
}

std::string read_note(const Fields& fields, MealNote& note) {
  note.meal = typed_field(fields[1]);
  if (!fields[3].empty() && !is_time_of_day(fields[3])) return "its note's time is not written as 07:30";
  note.time = std::string(fields[3]);
  if (fields[4].empty()) return "its note is empty";
  note.text = typed_field(fields[4]);
  if (note.text.size() > kMaxNoteLength)
    return "its note is longer than " + std::to_string(kMaxNoteLength) + " characters";
  return {};
}

// One line into the diary read; the reason when it cannot be read.
std::string read_line(std::string_view line, int number, DiaryRead& read) {
  Fields fields;
  const std::size_t count = split_fields(line, fields);
  const bool food = count == kFieldCount || count == kFullFieldCount;
  const bool reading = count >= 3 && !food && fields[2] == kReadingTag;
  const bool note = count >= 3 && !food && fields[2] == kNoteTag;
  const std::size_t wanted = reading ? kReadingFieldCount : note ? kNoteFieldCount : kFieldCount;
  if (!reading && !note && count > kFullFieldCount) return count_refusal(count, kFullFieldCount);
  if (!reading && !note && count > kFieldCount && !food) {
    return "it has " + std::to_string(count) + " fields, not " + std::to_string(kFieldCount) + " or " +
           std::to_string(kFullFieldCount);
  }
  if (count != wanted && !food) return count_refusal(count, wanted);
  const std::optional<Date> date = parse_date(fields[0]);
  if (!date) return "its date is not a day written as 2026-12-31";
  std::string why;
  if (reading) {
    GlucoseReading kept{*date, {}, {}, {}, {}, number};
    why = read_reading(fields, kept);
    if (why.empty()) read.readings.push_back(std::move(kept));
  } else if (note) {
    MealNote kept{*date, {}, {}, {}, number};
    why = read_note(fields, kept);
    if (why.empty()) read.notes.push_back(std::move(kept));
  } else {
    DiaryEntry entry;
    entry.date = *date;
    entry.line = number;
    why = read_food(fields, count, entry);
    if (why.empty()) read.entries.push_back(std::move(entry));
  }
  return why;
}

// The text made again line by line: `line_for` is given each whole line
// (with its line end) and its number from 1, and adds what stands in its
// place to the text made.
template <typename LineFor>
std::string with_each_line(std::string_view text, LineFor line_for) {
  std::string out;
  out.reserve(text.size() + 128);
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view whole = text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
    text.remove_prefix(whole.size());
    line_for(++number, whole, out);
  }
  return out;
}

}  // namespace

std::string_view diary_header_line() { return kHeader; }

std::string diary_line(const DiaryEntry& entry) {
  const WorkEntry& food = entry.food;
  std::string line = date_text(entry.date);
  for (const std::string& text :
       {field(entry.meal), field(trimmed(food.name)), field(trimmed(food.unit)), field(food.quantity_text)}) {
    line += '\t';
    line += text;
  }
  for (const float value : {food.group, food.calories, food.protein, food.carbohydrate, food.fat}) {
    line += '\t';
    line += decimal_text(value);
  }
  // A food that knows none keeps the line older diaries have.
  if (entry.extras.any_known()) {
    for (const std::string& text : entry.extras.texts) (line += '\t') += text;
  }
  return line + '\n';
}

std::string diary_line_refusal(const DiaryEntry& entry) {
  std::string line = diary_line(entry);
  line.pop_back();
  DiaryRead read;
  return read_line(line, 0, read);
}

DiaryRead read_diary(std::string_view text) {
  DiaryRead read;
  read.entries.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
  LineReader lines(text);
  std::string_view line;
  while (lines.next(line)) {
    const int number = lines.number();
    if (!lines.ended()) {
      read.skipped.push_back(cut_short_note(number));
      break;
    }
    read_diary_line(line, number, read);
  }
  return read;
}

void read_diary_line(std::string_view line, int number, DiaryRead& read) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty() || line.front() == '#') return;
  if (const std::string why = read_line(line, number, read); !why.empty()) {
    read.skipped.push_back(
        {number, "Line " + std::to_string(number) + " of FORKDIARY is skipped: " + why + "."});
  }
}

DiaryNote cut_short_note(int number) {
  return {number, "The last line of FORKDIARY is cut short (a write that did not end) and is skipped."};
}

std::string diary_line(const GlucoseReading& reading) {
  std::string line = date_text(reading.date);
  const std::string meal = field(reading.meal);
  for (const std::string_view text :
       {std::string_view(meal), kReadingTag, std::string_view(reading.time), reading_kind_word(reading.kind),
        std::string_view(reading.value.text), glucose_unit_text(reading.value.unit)}) {
    line += '\t';
    line += text;
  }
  return line + '\n';
}

std::string diary_line(const MealNote& note) {
  return date_text(note.date) + '\t' + field(note.meal) + '\t' + std::string(kNoteTag) + '\t' + note.time +
         '\t' + field(note.text) + '\n';
}

std::string diary_with_line_replaced(std::string_view text, int line, const DiaryEntry* replacement) {
  return diary_with_line_replaced(
      text, line, replacement ? std::optional<std::string>(diary_line(*replacement)) : std::nullopt);
}

std::string diary_with_line_replaced(std::string_view text, int line,
                                     std::optional<std::string> replacement) {
  return with_each_line(text, [&](int number, std::string_view whole, std::string& out) {
    if (number != line) {
      out += whole;
    } else if (replacement) {
      out += *replacement;
    }
  });
}

std::string diary_with_meal_renamed(std::string_view text, const DiaryRead& diary, Date from,
                                    std::string_view meal, std::string_view renamed) {
  // The new line of each line moved, by its number: the meal's foods, its
  // readings and its notes go together.
  std::map<int, std::string> moved;
  const auto moves = [&](Date date, std::string_view of) { return date >= from && same_meal_name(of, meal); };
  for (DiaryEntry entry : diary.entries) {
    if (!moves(entry.date, entry.meal)) continue;
    entry.meal = std::string(renamed);
    moved[entry.line] = diary_line(entry);
  }
  for (GlucoseReading reading : diary.readings) {
    if (!moves(reading.date, reading.meal)) continue;
    reading.meal = std::string(renamed);
    moved[reading.line] = diary_line(reading);
  }
  for (MealNote note : diary.notes) {
    if (note.meal.empty() || !moves(note.date, note.meal)) continue;
    note.meal = std::string(renamed);
    moved[note.line] = diary_line(note);
  }
  return with_each_line(text, [&](int number, std::string_view whole, std::string& out) {
    const auto found = moved.find(number);
    out += found == moved.end() ? std::string(whole) : found->second;
  });
}

int meal_foods_from(const std::vector<DiaryEntry>& entries, Date from, std::string_view meal) {
  return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const DiaryEntry& entry) {
    return entry.date >= from && same_meal_name(entry.meal, meal);
  }));
}

MealLineCounts meal_lines_from(const DiaryRead& diary, Date from, std::string_view meal) {
  // As diary_with_meal_renamed moves them: a note of the whole day stays.
  const auto moves = [&](const auto& line) {
    return !line.meal.empty() && line.date >= from && same_meal_name(line.meal, meal);
  };
  return {meal_foods_from(diary.entries, from, meal),
          static_cast<int>(std::count_if(diary.readings.begin(), diary.readings.end(), moves)),
          static_cast<int>(std::count_if(diary.notes.begin(), diary.notes.end(), moves))};
}

// The pointers lead into `entries`, in its order, and hold only as long as that vector is neither
// changed nor destroyed.
std::vector<const DiaryEntry*> meal_entries(const std::vector<DiaryEntry>& entries, Date date,
                                            std::string_view meal) {
  std::vector<const DiaryEntry*> found;
  for (const DiaryEntry& entry : entries) {
    if (entry.date == date && same_meal_name(entry.meal, meal)) found.push_back(&entry);
  }
  return found;
}

}  // namespace forkwise

namespace forkwise {

std::vector<const GlucoseReading*> meal_readings(const std::vector<GlucoseReading>& readings, Date date,
                                                 std::string_view meal) {
  std::vector<const GlucoseReading*> found;
  for (const GlucoseReading& reading : readings) {
    if (reading.date == date && same_meal_name(reading.meal, meal)) found.push_back(&reading);
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const GlucoseReading* a, const GlucoseReading* b) { return a->time < b->time; });
  return found;
}

std::vector<const MealNote*> meal_notes(const std::vector<MealNote>& notes, Date date,
                                        std::string_view meal) {
  std::vector<const MealNote*> found;
  for (const MealNote& note : notes) {
    if (note.date == date && (meal.empty() ? note.meal.empty() : same_meal_name(note.meal, meal)))
      found.push_back(&note);
  }
  return found;
}

}  // namespace forkwise
