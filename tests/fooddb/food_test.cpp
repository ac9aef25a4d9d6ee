#include "fooddb/food.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "fooddb/food_table.h"
#include "text/number_format.h"

namespace forkwise {
namespace {

// Each record read into its Food, with the readings a file may hold that the
// append would not write: blanks in a number, a letter after its digits, a
// group that is none of the seven, a number beyond a float.
TEST(FoodOfRecord, EachFieldIsReadAsTheFoodsValues) {
  constexpr float kHuge = std::numeric_limits<float>::max();
  const struct {
    const char* what;
    std::string record;
    std::string name;
    std::string unit;
    int group;
    float calories, protein, carbohydrate, fat;
  } cases[] = {
      {"plain", "bread          1 sl 1  80 2 15 1    ", "bread", "1 sl ", 1, 80, 2, 15, 1},
      {"a point", "milk skim      1 cup4  86 8 12.5    ", "milk skim", "1 cup", 4, 86, 8, 12, 0.5f},
      {"blanks inside a number", "odd            1 oz 2 8 0 1  0 1    ", "odd", "1 oz ", 2, 80, 1, 0, 1},
      {"a letter after the digits", "odd            1 oz 3 8x 1 1x 1x    ", "odd", "1 oz ", 3, 8, 1, 1, 1},
      {"no group", "odd            1 oz    80 2 15 1    ", "odd", "1 oz ", 0, 80, 2, 15, 1},
      {"a group beyond the seven", "odd            1 oz 9  80 2 15 1    ", "odd", "1 oz ", 9, 80, 2, 15, 1},
      {"a letter for the group", "odd            1 oz x  80 2 15 1    ", "odd", "1 oz ", 0, 80, 2, 15, 1},
      {"beyond a float", "huge           1 ea 79E99 0  0 0    ", "huge", "1 ea ", 7, kHuge, 0, 0, 0},
      {"short: filled with blanks", "apple          1 cup6", "apple", "1 cup", 6, 0, 0, 0, 0},
      {"blanks inside the name", "ice  cream     .5 c 3 135 2 16 7    ", "ice  cream", ".5 c ", 3, 135, 2, 16,
       7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Food food = food_of_record(c.record);
    EXPECT_EQ(food.name, c.name);
    EXPECT_EQ(food.unit, c.unit);
    EXPECT_EQ(group_number(food.group), c.group);
    EXPECT_EQ(is_exchange_group(food.group), c.group >= 1 && c.group <= 7);
    EXPECT_EQ(food.calories, c.calories);
    EXPECT_EQ(food.protein, c.protein);
    EXPECT_EQ(food.carbohydrate, c.carbohydrate);
    EXPECT_EQ(food.fat, c.fat);
    EXPECT_EQ(food.shown_name(), std::string(c.record.substr(0, kNameWidth)));
  }
}

// Every field text of up to five characters of blanks, digits, points and a
// few others reads as the value text_value gives it, to the last bit.
TEST(FoodOfRecord, EachNumberIsTheValueTextValueGives) {
  constexpr std::string_view kAlphabet = " 0159.-eX";
  constexpr double kMax = std::numeric_limits<float>::max();
  std::vector<std::string> texts = {"", "99999999", "123456789", ".00000001", "7.5e3", "9e99", "1 2 3"};
  for (std::size_t length = 1; length <= 5; ++length) {
    std::vector<std::size_t> at(length, 0);
    for (;;) {
      std::string text;
      for (const std::size_t i : at) text += kAlphabet[i];
      texts.push_back(text);
      std::size_t i = 0;
      while (i < length && ++at[i] == kAlphabet.size()) at[i++] = 0;
      if (i == length) break;
    }
  }
  for (const std::string& text : texts) {
    const float expected = static_cast<float>(std::clamp(text_value(text), -kMax, kMax));
    ASSERT_EQ(std::bit_cast<std::uint32_t>(single_value(text)), std::bit_cast<std::uint32_t>(expected))
        << '"' << text << '"';
  }
}

TEST(FoodOfRecord, ShownNameStartsLikeTheFieldFilledWithBlanks) {
  const Food apple = food_of_record("apple          1 cup6  60 0 15 0    ");
  const Food a = food_of_record("a              1 cup6  60 0 15 0    ");
  EXPECT_TRUE(shown_name_starts_with(apple, "ap"));
  EXPECT_FALSE(shown_name_starts_with(apple, "a "));
  EXPECT_TRUE(shown_name_starts_with(a, "a "));
  EXPECT_TRUE(shown_name_starts_with(a, "a              "));
  EXPECT_FALSE(shown_name_starts_with(a, "a               "));  // beyond the field
}

}  // namespace
}  // namespace forkwise
