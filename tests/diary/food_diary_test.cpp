/*
 * Foods, glucose readings and notes are turned into diary text by diary_line, read back by
 * read_diary, and compared both as fields and as text, so that a change to either direction shows
 * up. The reader sorts lines into entries, readings, notes and skipped ones, and a damaged line
 * must cost nothing but itself. Line numbers, counted from 1 with headers and damaged lines
 * included, tie a read item to its place in the text, and diary_with_line_replaced takes such a
 * number to change or remove a line. The helpers entry and reading make items that are all of one
 * day, 2026-12-20.
 */
#include "diary/food_diary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace forkwise {
namespace {

// Gives a food of group 1 with fixed values, so that a test states just the meal, name and
// quantity it is about. The fractions 2.5 and 0.1 are there to show that decimals survive the
// writing.
DiaryEntry entry(std::string meal, std::string name, std::string quantity) {
  DiaryEntry e;
  e.date = *parse_date("2026-12-20");
  e.meal = std::move(meal);
  // A name is held padded with blanks to 15 characters, as the reader gives it back; "bread" gets
  // ten of them. The name passed in may have at most 15, because the subtraction is unsigned and
  // would wrap to a huge count.
  e.food.name = name + std::string(15 - name.size(), ' ');
  e.food.unit = "1 sl ";
  e.food.group = 1;
  e.food.calories = 70;
  e.food.protein = 2.5f;
  e.food.carbohydrate = 15;
  e.food.fat = 0.1f;
  e.food.quantity_text = std::move(quantity);
  return e;
}

// The food holds é as the single byte 0x82, while the line holds it as the é of this source file,
// so the text is converted on the way out and back again on the way in. The padding of name and
// unit is dropped from the line and restored by the reader, which is why the fields compare equal
// with their blanks.
TEST(FoodDiary, ALineKeepsTheFoodAsItWasEntered) {
  const DiaryEntry written = entry("Breakfast", "caf\x82 bread", "1.5");
  const std::string line = diary_line(written);
  EXPECT_EQ(line, "2026-12-20\tBreakfast\tcafé bread\t1 sl\t1.5\t1\t70\t2.5\t15\t0.1\n");
  const DiaryRead read = read_diary(std::string(diary_header_line()) + line);
  ASSERT_TRUE(read.skipped.empty());
  ASSERT_EQ(read.entries.size(), 1u);
  const DiaryEntry& back = read.entries.front();
  EXPECT_EQ(back.line, 2);
  EXPECT_EQ(back.date, written.date);
  EXPECT_EQ(back.meal, written.meal);
  EXPECT_EQ(back.food.name, written.food.name);
  EXPECT_EQ(back.food.unit, written.food.unit);
  EXPECT_EQ(back.food.quantity_text, "1.5");
  EXPECT_EQ(back.food.protein, 2.5f);
  EXPECT_EQ(back.food.fat, 0.1f);
}

TEST(FoodDiary, SkipsALineItCannotReadWithANoteAndReadsTheRest) {
  const std::string good = diary_line(entry("Lunch", "bread", "2"));
  struct Case {
    std::string bad;
    std::string note;
  };
  // Taking the last character off the good line removes its line end, so more fields can be added
  // to the ten. One more makes 11, which is neither 10 nor 16; seven more make 17, past the
  // longest line allowed. With six the count is right and the values are judged: the empty second
  // one is allowed, but 1e3 and -3 are not.
  std::vector<Case> cases = {
      {"2026-12-20\tLunch\tbread\n", "Line 2 of FORKDIARY is skipped: it has 3 fields, not 10."},
      {"2026-13-01\tLunch\tbread\t1 sl\t2\t1\t70\t2\t15\t0\n",
       "Line 2 of FORKDIARY is skipped: its date is not a day written as 2026-12-31."},
      {"2026-12-20\tLunch\tbread\t1 sl\t2\tx\t70\t2\t15\t0\n",
       "Line 2 of FORKDIARY is skipped: its group is not a number."},
      {"2026-12-20\tLunch\tbread\t1 sl\t2\t1.5\t70\t2\t15\t0\n",
       "Line 2 of FORKDIARY is skipped: its group is not a digit."},
      {good.substr(0, good.size() - 1) + "\t1\n",
       "Line 2 of FORKDIARY is skipped: it has 11 fields, not 10 or 16."},
      {good.substr(0, good.size() - 1) + "\t1\t2\t3\t4\t5\t6\t7\n",
       "Line 2 of FORKDIARY is skipped: it has more than 16 fields."},
      {good.substr(0, good.size() - 1) + "\t1\t\t0.5\t1e3\t5\t6\n",
       "Line 2 of FORKDIARY is skipped: its further nutrients per unit are not all empty or numbers."},
      {good.substr(0, good.size() - 1) + "\t1\t\t0.5\t-3\t5\t6\n",
       "Line 2 of FORKDIARY is skipped: its further nutrients per unit are not all empty or numbers."},
  };
  // A quantity as the food list takes it, values as APPEND does (a minus
  // kept for a FORKBASE edited by hand): what breaks them would show as
  // %inf on the day screen and inf in the CSV.
  const std::string kQuantityNote =
      "Line 2 of FORKDIARY is skipped: its quantity is not one the food list takes.";
  const std::string kValuesNote =
      "Line 2 of FORKDIARY is skipped: its values per unit are not all numbers up to 9999.";
  // Several of these would pass a general number parser: nan, inf, 9e99, 0x1, and " 1" with its
  // leading blank. The reader has to be stricter than that. An empty quantity is missing from this
  // list because it is accepted.
  for (const char* quantity : {"12345", "9e99", "nan", "inf", ".", "-", "1/2", "lots", "+1", " 1", "0x1"})
    cases.push_back(
        {"2026-12-20\tLunch\tbread\t1 sl\t" + std::string(quantity) + "\t1\t70\t2\t15\t0\n", kQuantityNote});
  // The limits are tested just outside: 10000 and -10000 are one past 9999 either way, and 0.0001
  // has one decimal place too many. Unlike a quantity, an empty value is refused.
  for (const char* calories :
       {"many", "9e99", "1e3", "nan", "inf", "", ".", "10000", "-10000", "0.0001", "+5"})
    cases.push_back(
        {"2026-12-20\tLunch\tbread\t1 sl\t2\t1\t" + std::string(calories) + "\t2\t15\t0\n", kValuesNote});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bad);
    const DiaryRead read = read_diary(good + c.bad + good);
    EXPECT_EQ(read.entries.size(), 2u);
    ASSERT_EQ(read.skipped.size(), 1u);
    EXPECT_EQ(read.skipped.front().text, c.note);
  }
}

// A food keeps its further nutrients per unit as they were when it was
// entered; a line written before them, or of a food that knew none, is the
// old line of ten fields and reads with none known.
TEST(FoodDiary, FurtherNutrientsStayOnTheLineAndOldLinesReadWithNoneKnown) {
  // An empty text means the figure is not known, while "0" is a known zero, and the two must stay
  // apart. The unknown second figure still takes up its field, seen as two tabs in a row after
  // 1.2, or the later figures would move one place forward.
  DiaryEntry known = entry("Lunch", "bread", "2");
  known.extras.texts = {"1.2", "", "0.2", "170", "40", "0"};
  const std::string line = diary_line(known);
  EXPECT_EQ(line, "2026-12-20\tLunch\tbread\t1 sl\t2\t1\t70\t2.5\t15\t0.1\t1.2\t\t0.2\t170\t40\t0\n");
  const std::string old_line = "2026-12-20\tLunch\tbread\t1 sl\t2\t1\t70\t2.5\t15\t0.1\n";
  EXPECT_EQ(diary_line(entry("Lunch", "bread", "2")), old_line);
  const DiaryRead read = read_diary(std::string(diary_header_line()) + line + old_line);
  ASSERT_EQ(read.entries.size(), 2u);
  EXPECT_TRUE(read.skipped.empty());
  EXPECT_EQ(read.entries[0].extras, known.extras);
  EXPECT_FLOAT_EQ(read.entries[0].food.calories, 70);
  EXPECT_FALSE(read.entries[1].extras.any_known());
  EXPECT_EQ(diary_line(read.entries[0]), line);
  // A food called as a reading or a note is marked is still a food.
  DiaryEntry named = known;
  // The third field now reads "note", the same word that marks a note, but this line has 16 fields
  // and a note has five. The name is padded to 15 characters by hand.
  named.food.name = "note           ";
  const DiaryRead food = read_diary(diary_line(named));
  ASSERT_EQ(food.entries.size(), 1u);
  EXPECT_TRUE(food.notes.empty());
}

TEST(FoodDiary, ReadsEveryFigureTheRulesAllowAndWritesItBackTheSame) {
  // The quantity is kept as the text that was typed, so "-.5" and "5." must come back unchanged
  // instead of being tidied to -0.5 and 5. The calories and fat are numbers, and 0.001 and 0.125
  // use all three decimal places.
  struct Case {
    const char* quantity;
    float calories;
    float fat;
  };
  // The food list takes an empty quantity (0) and a minus (a food taken
  // back out); APPEND's values go up to 9999 with three places.
  const Case cases[] = {
      {"9999", 9999, 99}, {"-999", 0, 0}, {"", 70, 0.1f}, {"-.5", 0.001f, 0.125f}, {"5.", 1500, 0.01f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quantity);
    DiaryEntry written = entry("Lunch", "bread", c.quantity);
    written.food.calories = c.calories;
    written.food.fat = c.fat;
    const std::string line = diary_line(written);
    // A line ended by CR LF, as a text editor of another system saves it, reads the same.
    std::string crlf = line;
    // The CR goes in just before the final line feed. Left unstripped it would become part of the
    // last field, here the fat, and spoil that number. Writing the entry again gives the plain
    // line end.
    crlf.insert(crlf.size() - 1, "\r");
    const DiaryRead read = read_diary(line + crlf);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(read.skipped.empty()) << read.skipped.front().text;
    ASSERT_EQ(read.entries.size(), 2u);
    for (const DiaryEntry& back : read.entries) {
      EXPECT_EQ(back.food.quantity_text, c.quantity);
      EXPECT_EQ(back.food.calories, c.calories);
      EXPECT_EQ(back.food.fat, c.fat);
      EXPECT_EQ(diary_line(back), line);
    }
  }
}

// The line end is what proves that a line was written whole. The longest cut leaves out just that
// character: all ten fields are there, and still the line must be skipped. One character less and
// the fat 0.1 would read as "0.", a wrong figure that nothing else would reveal. The cuts start at
// 1 because a cut of 0 leaves no torn line at all.
TEST(FoodDiary, ATornLastLineIsSkippedAndNeverStopsTheLoad) {
  const std::string good = diary_line(entry("Lunch", "bread", "2"));
  for (std::size_t cut = 1; cut < good.size(); ++cut) {
    const DiaryRead read = read_diary(good + good.substr(0, cut));
    EXPECT_EQ(read.entries.size(), 1u) << cut;
    ASSERT_EQ(read.skipped.size(), 1u);
    EXPECT_EQ(read.skipped.front().text,
              "The last line of FORKDIARY is cut short (a write that did not end) and is skipped.");
  }
}

TEST(FoodDiary, ReplacesOrRemovesOneLineAndKeepsEveryOther) {
  const std::string text = "# header\n" + diary_line(entry("Lunch", "bread", "2")) + "not a line\n" +
                           diary_line(entry("Lunch", "toast", "1"));
  const DiaryEntry changed = entry("Lunch", "bread", "3");
  EXPECT_EQ(diary_with_line_replaced(text, 2, &changed),
            "# header\n" + diary_line(changed) + "not a line\n" + diary_line(entry("Lunch", "toast", "1")));
  EXPECT_EQ(diary_with_line_replaced(text, 4, nullptr),
            "# header\n" + diary_line(entry("Lunch", "bread", "2")) + "not a line\n");
}

// The value must be one that read_glucose_value accepts in the given unit, because the result is
// dereferenced unchecked. "6.2" in mmol/L or "HI" will do; "62" in mmol/L would not.
GlucoseReading reading(std::string meal, std::string time, ReadingKind kind, std::string value,
                       GlucoseUnit unit) {
  return {
      *parse_date("2026-12-20"), std::move(meal), std::move(time), kind, *read_glucose_value(value, unit), 0};
}

// A reading is written in seven fields and a note in five, with the word glucose or note in the
// third, where a food has its name. A note of the whole day has an empty meal, and its field stays
// on the line.
TEST(FoodDiary, ReadingsAndNotesStandBesideTheFoodsAndComeBackWhole) {
  const std::string food = diary_line(entry("Lunch", "bread", "2"));
  const std::string before =
      diary_line(reading("Lunch", "12:05", ReadingKind::kBefore, "6.2", GlucoseUnit::kMmolL));
  const std::string after =
      diary_line(reading("Lunch", "14:10", ReadingKind::kAfter, "HI", GlucoseUnit::kMgDl));
  const std::string meal_note =
      diary_line(MealNote{*parse_date("2026-12-20"), "Lunch", "12:00", "took 6 u rapid", 0});
  const std::string day_note = diary_line(MealNote{*parse_date("2026-12-20"), "", "",
                                                   "ill, ate l\x8a"
                                                   "ttle",
                                                   0});
  EXPECT_EQ(before, "2026-12-20\tLunch\tglucose\t12:05\tbefore\t6.2\tmmol/L\n");
  EXPECT_EQ(after, "2026-12-20\tLunch\tglucose\t14:10\tafter\tHI\tmg/dL\n");
  EXPECT_EQ(meal_note, "2026-12-20\tLunch\tnote\t12:00\ttook 6 u rapid\n");
  EXPECT_EQ(day_note, "2026-12-20\t\tnote\t\till, ate lèttle\n");

  // The lines are put in out of order: the header is 1, the after reading 2, the food 3 and the
  // before reading 4. The reading of 12:05 thus stands below the one of 14:10, which gives
  // meal_readings something to sort.
  const DiaryRead read =
      read_diary(std::string(diary_header_line()) + after + food + before + meal_note + day_note);
  EXPECT_TRUE(read.skipped.empty());
  ASSERT_EQ(read.entries.size(), 1u);
  EXPECT_EQ(read.entries[0].line, 3);
  ASSERT_EQ(read.readings.size(), 2u);
  ASSERT_EQ(read.notes.size(), 2u);
  // The meal is asked for as LUNCH though the diary has Lunch, so names are matched without regard
  // to case.
  const auto lunch = meal_readings(read.readings, *parse_date("2026-12-20"), "LUNCH");
  ASSERT_EQ(lunch.size(), 2u);
  EXPECT_EQ(lunch[0]->kind, ReadingKind::kBefore);  // in the order of their times
  EXPECT_EQ(lunch[0]->value, *read_glucose_value("6.2", GlucoseUnit::kMmolL));
  EXPECT_EQ(lunch[0]->line, 4);
  // HI is no number; it is kept as a state of its own and must not turn into a figure.
  EXPECT_EQ(lunch[1]->value.meter, GlucoseValue::Meter::kHigh);
  EXPECT_EQ(diary_line(*lunch[0]), before);
  EXPECT_EQ(meal_notes(read.notes, *parse_date("2026-12-20"), "lunch").at(0)->text, "took 6 u rapid");
  // An empty meal asks for the notes of the day itself. It does not mean every meal, so the note
  // of the lunch is left out.
  const auto day = meal_notes(read.notes, *parse_date("2026-12-20"), "");
  ASSERT_EQ(day.size(), 1u);
  EXPECT_EQ(day[0]->text, "ill, ate l\x8attle");
  EXPECT_EQ(diary_line(*day[0]), day_note);
}

// The word in the third field decides what a short line is measured against: six fields with
// glucose are told "not 7", where a short food line is told "not 10". The other cases break one
// field at a time, such as 7:00 without its leading zero, 30 February, or 62 mmol/L, which may be
// a 6.2 that lost its point.
TEST(FoodDiary, AReadingOrNoteThatCannotBeReadIsSkippedWithItsNote) {
  const std::string good = diary_line(entry("Lunch", "bread", "2"));
  struct Case {
    std::string bad;
    std::string why;
  };
  const std::vector<Case> cases = {
      {"2026-12-20\tLunch\tglucose\t12:05\tbefore\t6.2\n", "it has 6 fields, not 7"},
      {"2026-12-20\tLunch\tglucose\t12:05\tbefore\t6.2\tmmol/L\tx\n", "it has more than 7 fields"},
      {"2026-12-20\t\tglucose\t12:05\tbefore\t6.2\tmmol/L\n", "its reading names no meal"},
      {"2026-12-20\tLunch\tglucose\t12.05\tbefore\t6.2\tmmol/L\n",
       "its reading's time is not written as 07:30"},
      {"2026-12-20\tLunch\tglucose\t12:05\tduring\t6.2\tmmol/L\n",
       "its reading is not before, after, fasting, bedtime, night or other"},
      {"2026-12-20\tLunch\tglucose\t12:05\tbefore\t6.2\tmmol\n", "its reading's unit is not mg/dL or mmol/L"},
      {"2026-12-20\tLunch\tglucose\t12:05\tbefore\t62\tmmol/L\n", "its reading is not a value a meter shows"},
      {"2026-02-30\tLunch\tnote\t\tok\n", "its date is not a day written as 2026-12-31"},
      {"2026-12-20\tLunch\tnote\t7:00\tok\n", "its note's time is not written as 07:30"},
      {"2026-12-20\tLunch\tnote\t\t\n", "its note is empty"},
      {"2026-12-20\tLunch\tnote\tok\n", "it has 4 fields, not 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bad);
    const std::string text = good + c.bad + good;
    const DiaryRead read = read_diary(text);
    EXPECT_EQ(read.entries.size(), 2u);
    EXPECT_TRUE(read.readings.empty());
    EXPECT_TRUE(read.notes.empty());
    ASSERT_EQ(read.skipped.size(), 1u);
    EXPECT_EQ(read.skipped.front().text, "Line 2 of FORKDIARY is skipped: " + c.why + ".");
    // A change elsewhere keeps the line as it was written.
    EXPECT_EQ(diary_with_line_replaced(text, 3, std::nullopt), good + c.bad);
  }
}

TEST(FoodDiary, AControlByteLeftInAFoodReadingOrNoteIsABlank) {
  // The strings are split after \x01 and \x1f because a hex escape takes in every hex digit that
  // follows: \x01 directly before "ch" would be read as \x01c. The lines are, in order, a note, a
  // reading, a food, and two foods whose names come out as blanks alone.
  const DiaryRead read = read_diary(
      "2026-12-20\tLun\x01"
      "ch\tnote\t\tate \x07 little\n"
      "2026-12-20\tLun\x01"
      "ch\tglucose\t12:05\tbefore\t6.2\tmmol/L\n"
      "2026-12-20\tLun\x01"
      "ch\tbr\x1f"
      "ad\t1\x02sl\t1\t1\t70\t2\t15\t0\n"
      "2026-12-20\tLunch\t\x1f\t1 sl\t1\t1\t70\t2\t15\t0\n"
      "2026-12-20\tLunch\t  \t1 sl\t1\t1\t70\t2\t15\t0\n");
  // The food, under the meal of the reading and the note, writes back as it reads.
  ASSERT_EQ(read.entries.size(), 1u);
  EXPECT_EQ(read.entries[0].meal, "Lun ch");
  EXPECT_EQ(diary_line(read.entries[0]), "2026-12-20\tLun ch\tbr ad\t1 sl\t1\t1\t70\t2\t15\t0\n");
  // A name of blanks alone would write back as none.
  ASSERT_EQ(read.skipped.size(), 2u);
  EXPECT_EQ(read.skipped[0].line, 4);
  EXPECT_EQ(read.skipped[1].line, 5);
  ASSERT_EQ(read.notes.size(), 1u);
  EXPECT_EQ(read.notes[0].meal, "Lun ch");
  // Each control byte becomes one blank and blanks are not merged, so the byte between two blanks
  // gives three in a row.
  EXPECT_EQ(read.notes[0].text, "ate   little");
  EXPECT_EQ(diary_line(read.notes[0]), "2026-12-20\tLun ch\tnote\t\tate   little\n");
  ASSERT_EQ(read.readings.size(), 1u);
  EXPECT_EQ(read.readings[0].meal, "Lun ch");
}

TEST(FoodDiary, ADiaryOfFoodsAloneReadsAsItAlwaysDid) {
  // A food may be called glucose or note: a line of ten fields is a food.
  const std::string text = "# FORKDIARY: an older header\n" + diary_line(entry("Lunch", "glucose", "2")) +
                           diary_line(entry("Snack", "note", "1"));
  const DiaryRead read = read_diary(text);
  EXPECT_TRUE(read.skipped.empty());
  EXPECT_TRUE(read.readings.empty());
  EXPECT_TRUE(read.notes.empty());
  ASSERT_EQ(read.entries.size(), 2u);
  EXPECT_EQ(read.entries[0].food.name, "glucose        ");
  EXPECT_EQ(read.entries[1].line, 3);
}

// Without its line end a torn note can look perfectly sound: "walked 30 min" cut to "walked 3" has
// all five fields and a text. It has to be skipped for the missing line end, not for its contents.
TEST(FoodDiary, ATornReadingOrNoteIsSkippedAndNeverStopsTheLoad) {
  const std::string good = diary_line(entry("Lunch", "bread", "2"));
  for (const std::string& line :
       {diary_line(reading("Lunch", "12:05", ReadingKind::kBefore, "6.2", GlucoseUnit::kMmolL)),
        diary_line(MealNote{*parse_date("2026-12-20"), "", "", "walked 30 min", 0})}) {
    for (std::size_t cut = 1; cut < line.size(); ++cut) {
      const DiaryRead read = read_diary(good + line.substr(0, cut));
      EXPECT_EQ(read.entries.size(), 1u);
      EXPECT_TRUE(read.readings.empty() && read.notes.empty()) << cut;
      ASSERT_EQ(read.skipped.size(), 1u);
    }
  }
}

// A renamed meal takes its foods, readings and notes from its day on; what
// came before, the other meals and the notes of whole days stay.
TEST(FoodDiary, ARenamedMealTakesItsReadingsAndNotesAlongWithItsFoods) {
  const std::string text =
      "# header\n"
      "2026-12-19\tLunch\tglucose\t12:00\tbefore\t6.2\tmmol/L\n"
      "2026-12-20\tLunch\tbread\t1 sl\t2\t1\t70\t2\t15\t1\n"
      "2026-12-20\tLUNCH\tglucose\t12:00\tbefore\t6.4\tmmol/L\n"
      "2026-12-20\tLunch\tnote\t12:10\twalked 30 min\n"
      "2026-12-20\t\tnote\t\till, ate little\n"
      "2026-12-20\tSnack\tglucose\t16:00\tbefore\t5.9\tmmol/L\n"
      "not a line\n";
  // The call names "lunch", which takes in both Lunch and LUNCH. The reading of the 19th lies
  // before the given day and keeps its meal, the day's note has no meal to match, and the damaged
  // line is copied as it stands.
  EXPECT_EQ(diary_with_meal_renamed(text, read_diary(text), *parse_date("2026-12-20"), "lunch", "Dinner"),
            "# header\n"
            "2026-12-19\tLunch\tglucose\t12:00\tbefore\t6.2\tmmol/L\n"
            "2026-12-20\tDinner\tbread\t1 sl\t2\t1\t70\t2\t15\t1\n"
            "2026-12-20\tDinner\tglucose\t12:00\tbefore\t6.4\tmmol/L\n"
            "2026-12-20\tDinner\tnote\t12:10\twalked 30 min\n"
            "2026-12-20\t\tnote\t\till, ate little\n"
            "2026-12-20\tSnack\tglucose\t16:00\tbefore\t5.9\tmmol/L\n"
            "not a line\n");
}

}  // namespace
}  // namespace forkwise
