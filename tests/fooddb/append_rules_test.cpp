// The field rules that every way of adding a food shares, and the check of a
// whole draft that a tool builds without the dialogue.

#include "fooddb/append_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fooddb/food_file.h"
#include "support/food_base.h"
#include "support/temp_folder.h"

namespace forkwise {
namespace {

TEST(AppendRules, EachFieldRefusesByItsOwnTestInItsOwnOrder) {
  struct Case {
    const AppendField* field;
    const char* entry;
    std::optional<Refusal> why;
  };
  const Case cases[] = {
      {&kNameField, "apple pie", std::nullopt},
      {&kNameField, "aPPLE 2", std::nullopt},
      {&kNameField, "Apple", Refusal::kNotLowerCase},
      {&kNameField, "", Refusal::kNotLowerCase},
      {&kNameField, "Abcdefghijklmnop", Refusal::kNotLowerCase},  // first letter before length
      {&kNameField, "abcdefghijklmnop", Refusal::kTooLong},
      {&kUnitField, ".5 c", std::nullopt},
      {&kUnitField, "0.5", Refusal::kUnitNotNumber},
      {&kUnitField, "", Refusal::kUnitNotNumber},
      {&kUnitField, "x1234", Refusal::kUnitNotNumber},
      {&kUnitField, "x12345", Refusal::kTooLong},  // length before first character
      {&kGroupField, "7", std::nullopt},
      {&kGroupField, "8", Refusal::kBogusGroup},
      {&kGroupField, "", Refusal::kBogusGroup},
      {&kGroupField, "12", Refusal::kTooLong},
      {&kNumberFields[0], "", std::nullopt},
      {&kNumberFields[0], "12.5", std::nullopt},
      {&kNumberFields[0], ".", std::nullopt},
      {&kNumberFields[0], "5g", Refusal::kNotNumber},  // all of a number is tested
      {&kNumberFields[0], "g5", Refusal::kNotNumber},
      {&kNumberFields[0], "1e39", Refusal::kNotNumber},
      {&kNumberFields[0], "0x1", Refusal::kNotNumber},
      {&kNumberFields[0], "1.2.", Refusal::kNotNumber},
      {&kNumberFields[0], "1.2.3", Refusal::kTooLong},
      {&kNumberFields[0], "-5", Refusal::kNotNumber},
      {&kNumberFields[0], "12345", Refusal::kTooLong},
      {&kNumberFields[1], ".5", std::nullopt},
      {&kNumberFields[1], "100", Refusal::kTooLong},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field->prompt) + ": '" + c.entry + "'");
    EXPECT_EQ(refusal(*c.field, c.entry), c.why);
  }
}

TEST(AppendRules, MessagesAreTheAppendsOwn) {
  EXPECT_EQ(refusal_message(kUnitField, Refusal::kTooLong),
            "THE NUMBER OF CHARACTERS FOR THIS ENTRY IS LIMITED TO 5.");
  EXPECT_EQ(refusal_message(kNameField, Refusal::kTooLong),
            "THE NUMBER OF CHARACTERS FOR THIS ENTRY IS LIMITED TO 15");
  EXPECT_EQ(refusal_message(kGroupField, Refusal::kBogusGroup), "BOGUS FOOD GROUP!");
}

TEST(AppendRules, DraftNamesItsFirstFieldThatBreaksARule) {
  const AppendDraft good{"egg", "1 ea", "2", "72", "6", ".4", "5"};
  EXPECT_EQ(draft_refusal(good), std::nullopt);

  AppendDraft two_faults = good;
  two_faults.unit = "0.5";
  two_faults.fat = "100";
  const auto why = draft_refusal(two_faults);
  ASSERT_TRUE(why);
  EXPECT_EQ(why->field, &kUnitField);
  EXPECT_EQ(why->why, Refusal::kUnitNotNumber);

  AppendDraft wide_fat = good;
  wide_fat.fat = "100";
  ASSERT_TRUE(draft_refusal(wide_fat));
  EXPECT_EQ(draft_refusal(wide_fat)->field, &kNumberFields[3]);
}

// A FREE food counts as no exchange wherever it is used: one unit holds at
// most 20 kcal and 5 g of carbohydrate, and one over that is refused with a
// message that names the limit and the group its energy suggests.
TEST(AppendRules, AFreeFoodKeepsToTheFreeLimit) {
  struct Case {
    const char* group;
    const char* calories;
    const char* protein;
    const char* carbohydrate;
    const char* fat;
    const char* suggested;  // nullptr: taken
  };
  const Case cases[] = {
      {"7", "20", "1", "5", "0", nullptr},     {"7", "", "", "", "", nullptr},
      {"7", "20.5", "0", "5", "0", "1 BREAD"},  // carbohydrate's energy, though within 5 g
      {"7", "150", "2", "15", "3", "1 BREAD"}, {"7", "10", "0", "5.5", "0", "1 BREAD"},
      {"7", "25", "5", "1", "0", "2 MEAT"},    {"7", "45", "1", "0", "5", "3 FAT"},
      {"7", "97", "", "", "", "3 FAT"},  // a drink's alcohol alone
      {"1", "150", "2", "15", "3", nullptr},   {"6", "60", "0", "15", "0", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("group ") + c.group + ", " + c.calories + " kcal, " + c.carbohydrate + " g");
    const AppendDraft draft{"food", "1 ea", c.group, c.calories, c.protein, c.carbohydrate, c.fat};
    const std::string why = free_limit_refusal(draft);
    if (c.suggested == nullptr) {
      EXPECT_EQ(why, "");
    } else {
      EXPECT_EQ(why, std::string("FREE IS AT MOST 20 KCAL AND 5 g CARB. A UNIT: TRY ") + c.suggested + ".");
      EXPECT_LE(why.size(), 59u) << "it fits the message line before the hint";
    }
  }
}

TEST(AppendRules, NameCheckNeverMakesAFileThatHasGone) {
  // FORKBASE removed after the load: the check finds no name and leaves the
  // folder as it is, so the write can say the file has gone instead of
  // extending a fresh copy of the shipped database.
  const testing::TempFolder folder;
  folder.write(testing::food_record({.name = "bread"}), "SHIPPED");
  const auto file = make_food_file(folder.path(), folder.path("SHIPPED"));
  EXPECT_FALSE(name_taken(*file, "bread"));
  EXPECT_FALSE(folder.exists());
  folder.write(testing::food_record({.name = "bread"}));
  EXPECT_TRUE(name_taken(*file, "bread"));
}

}  // namespace
}  // namespace forkwise
