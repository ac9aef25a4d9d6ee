// The record an appended food becomes, and the number it gets.

#include "fooddb/food_record.h"

#include <gtest/gtest.h>

#include <string>

namespace forkwise {
namespace {

TEST(FoodRecord, FieldsAreJustifiedAndStoredAsTyped) {
  struct Case {
    const char* what;
    AppendDraft draft;
    std::string record;  // 36 bytes
  };
  const Case cases[] = {
      {"short name, right-justified numbers, empty fields blank",
       {"egg", "1", "2", "5", "", "1.5", ""},
       "egg            1    2   5  1.5      "},
      {"every field full",
       {"abcdefghijklmno", "12345", "7", "1234", "12", "123", "12"},
       "abcdefghijklmno12345712341212312    "},
      {"texts kept as typed: case, blanks, fractions, letters after a digit",
       {"aPPle Pie", ".5", "6", "5x", ".5", "0", "01"},
       "aPPle Pie      .5   6  5x.5  001    "},
      {"code page 437 bytes kept",
       {"caf\x82 au lait", "8 oz", "4", "90", "", "", ""},
       "caf\x82 au lait   8 oz 4  90           "},
      {"a text longer than its field is cut, the record stays whole",
       {"abcdefghijklmnopq", "123456", "12", "12345", "123", "1234", "123"},
       "abcdefghijklmno12345112341212312    "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(build_food_record(c.draft), c.record);
    EXPECT_EQ(build_food_record(c.draft).size(), 36u);
  }
}

// forkedit reads a stored record into texts to change one of them; the
// others must go back byte for byte, whatever the file holds.
TEST(FoodRecord, AStoredRecordReadsBackIntoTheSameBytes) {
  const struct {
    const char* what;
    std::string record;
    AppendDraft draft;
  } cases[] = {
      {"as the append writes it",
       "egg            1    2   5  1.5      ",
       {"egg", "1", "2", "5", "", "1.5", ""}},
      {"blanks inside a text stay",
       "aPPle Pie      .5   6  5x.5  001    ",
       {"aPPle Pie", ".5", "6", "5x", ".5", "0", "01"}},
      {"numbers standing left keep their blanks",
       std::string("egg            ") + "1 oz 2" + "80  2 1  1 " + "    ",
       {"egg", "1 oz", "2", "80  ", "2 ", "1  ", "1 "}},
      {"a unit with blanks before it",
       std::string("egg            ") + " 1oz 2" + "  80 2  1 1" + "    ",
       {"egg", " 1oz", "2", "80", "2", "1", "1"}},
      {"a record cut short", "egg            1 oz", {"egg", "1 oz", "", "", "", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const AppendDraft draft = draft_of_record(c.record);
    for (const auto text :
         {&AppendDraft::name, &AppendDraft::unit, &AppendDraft::group, &AppendDraft::calories,
          &AppendDraft::protein, &AppendDraft::carbohydrate, &AppendDraft::fat}) {
      EXPECT_EQ(draft.*text, c.draft.*text);
    }
    std::string whole = c.record;
    whole.resize(36, ' ');
    EXPECT_EQ(build_food_record(draft), whole);
  }
}

TEST(FoodRecord, RecordsInLengthRoundsToTheNearestWithHalvesToEven) {
  struct Case {
    std::uint64_t length;
    std::uint64_t records;
  };
  const Case cases[] = {
      {0, 0},          // an empty file
      {360, 10},       // 10 whole records
      {360 + 10, 10},  // less than half a record left over
      {360 + 18, 10},  // 10.5 goes to the even 10
      {396 + 18, 12},  // 11.5 goes to the even 12
      {360 + 20, 11},  // more than half
  };
  for (const auto& c : cases) {
    EXPECT_EQ(records_in_length(c.length), c.records) << "length " << c.length;
  }
}

TEST(FoodRecord, NextRecordNumberRoundsToTheNearestWithHalvesToEven) {
  struct Case {
    std::uint64_t length;
    std::uint64_t next;
  };
  const Case cases[] = {
      {0, 1},             // an empty file gets record 1
      {360, 11},          // 10 whole records
      {360 + 17, 11},     // less than half a record left over
      {360 + 18, 12},     // 11.5 goes to the even 12
      {396 + 18, 12},     // 12.5 goes to the even 12
      {360 + 19, 12},     // more than half
      {1198 * 36, 1199},  // the last number the append takes
      {1199 * 36, 1200},  // beyond it: the database is full
  };
  for (const auto& c : cases) {
    EXPECT_EQ(next_record_number(c.length), c.next) << "length " << c.length;
  }
}

}  // namespace
}  // namespace forkwise
