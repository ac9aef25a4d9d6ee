/*
 * Checks the text form of the food diary in both directions. Entries built by entry() go through
 * diary_line into tab-separated text, and read_diary turns that text back into entries plus notes
 * on the lines it skipped. The later tests put unreadable or torn lines among good ones, then
 * replace or remove a single line by its number and compare the whole text.
 */
#include "diary/food_diary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace forkwise {
namespace {

// Blanks fill the name to 15 characters, so "bread" gets 10 of them. A name longer than 15 would
// make the unsigned subtraction wrap to a huge count, and the string constructor would throw.
DiaryEntry entry(std::string meal, std::string name, std::string quantity) {
  DiaryEntry e;
  e.date = *parse_date("2026-12-20");
  e.meal = std::move(meal);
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

TEST(FoodDiary, ALineKeepsTheFoodAsItWasEntered) {
  const DiaryEntry written = entry("Breakfast", "caf\x82 bread", "1.5");
  const std::string line = diary_line(written);
  // The blanks that fill name and unit are dropped, and the single byte 0x82 is written as é in
  // UTF-8.
  EXPECT_EQ(line, "2026-12-20\tBreakfast\tcafé bread\t1 sl\t1.5\t1\t70\t2.5\t15\t0.1\n");
  const DiaryRead read = read_diary(std::string(diary_header_line()) + line);
  ASSERT_TRUE(read.skipped.empty());
  ASSERT_EQ(read.entries.size(), 1u);
  const DiaryEntry& back = read.entries.front();
  EXPECT_EQ(back.line, 2);
  EXPECT_EQ(back.date, written.date);
  EXPECT_EQ(back.meal, written.meal);
  // Reading must put back both the byte 0x82 and the blanks up to 15 characters; the text itself
  // holds neither.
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
  const std::vector<Case> cases = {
      {"2026-12-20\tLunch\tbread\n", "Line 2 of FORKDIARY is skipped: it has 3 fields, not 10."},
      {"2026-13-01\tLunch\tbread\t1 sl\t2\t1\t70\t2\t15\t0\n",
       "Line 2 of FORKDIARY is skipped: its date is not a day written as 2026-12-31."},
      {"2026-12-20\tLunch\tbread\t1 sl\t2\t1\tmany\t2\t15\t0\n",
       "Line 2 of FORKDIARY is skipped: its values per unit are not numbers."},
      {"2026-12-20\tLunch\tbread\t1 sl\t12345\t1\t70\t2\t15\t0\n",
       "Line 2 of FORKDIARY is skipped: its quantity is longer than 4 characters."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bad);
    const DiaryRead read = read_diary(good + c.bad + good);
    EXPECT_EQ(read.entries.size(), 2u);
    ASSERT_EQ(read.skipped.size(), 1u);
    EXPECT_EQ(read.skipped.front().text, c.note);
  }
}

TEST(FoodDiary, ATornLastLineIsSkippedAndNeverStopsTheLoad) {
  const std::string good = diary_line(entry("Lunch", "bread", "2"));
  // Starts at 1 because a cut of 0 leaves no torn line. The longest cut lacks just the newline:
  // all ten fields are there, yet the line still counts as torn.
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
  // A null entry removes the line together with its newline.
  EXPECT_EQ(diary_with_line_replaced(text, 4, nullptr),
            "# header\n" + diary_line(entry("Lunch", "bread", "2")) + "not a line\n");
}

}  // namespace
}  // namespace forkwise
