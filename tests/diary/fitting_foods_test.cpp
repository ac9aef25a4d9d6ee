#include "diary/fitting_foods.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "support/food_base.h"

namespace forkwise {
namespace {

FoodTable offer_table() {
  FoodTable table;
  for (const auto& food : {
           testing::TestFood{"ginger ale", "12 oz", "1", "124", "0", "32", "0"},
           testing::TestFood{"relish", "1 tbs", "1", "20", ".1", "5.3", ".1"},
           testing::TestFood{"chicken nuggets", "3 ea", "2", "143", "7", "7.8", "9"},
           testing::TestFood{"apple", "1 sm", "6", "60", "0", "15", "0"},
           testing::TestFood{"skim milk", "1 cup", "4", "80", "8", "12", "0"},
           testing::TestFood{"raisins", "2 T", "6", "60", "0", "30", "0"},
           testing::TestFood{"coffee", "1 cup", "7", "2", "0", "0", "0"},
           testing::TestFood{"bread", "1 sl", "1", "80", "3", "15", "1"},
           testing::TestFood{"crackers", "5 ea", "1", "63", "1", "10", "2"},
           testing::TestFood{"chicken", "1 oz", "2", "47", "9", "0", "1"},
           testing::TestFood{"margarine", "1 tsp", "3", "34", "0", "0", "4"},
           testing::TestFood{"rice", ".33 c", "1", "80", "2", "15", "0"},
       }) {
    table.add_record(testing::food_record(food));
  }
  return table;
}

// Each offer's foods as "name quantity", joined by " + ".
std::vector<std::string> offered(const std::vector<FittingOffer>& offers) {
  std::vector<std::string> names;
  for (const FittingOffer& offer : offers) {
    std::string text;
    for (const FittingFood& food : offer.foods) {
      std::string name = food.entry.name;
      name.erase(name.find_last_not_of(' ') + 1);
      text += (text.empty() ? "" : " + ") + name + " " + food.entry.quantity_text;
    }
    names.push_back(text);
  }
  return names;
}

// Where the first offer of a food alone that starts with `start` stands.
std::size_t place(const std::vector<std::string>& names, std::string_view start) {
  const auto found = std::find_if(names.begin(), names.end(), [&](const std::string& name) {
    return name.rfind(start, 0) == 0 && name.find(" + ") == std::string::npos;
  });
  return static_cast<std::size_t>(found - names.begin());
}

TEST(FittingFoods, TheListsLeftAreFilledFromTheirOwnGroupsAndInPairs) {
  const FoodTable table = offer_table();
  // A snack of 1 bread and 1 fruit: the bread group's and the fruit group's
  // own foods, and the bread with the apple as a pair; never a soft drink,
  // relish or fried chicken before them, and coffee not at all.
  const std::vector<std::string> snack = offered(fitting_offers(table, {1, 0, 0, 0, 0, 1}, {}, 20));
  ASSERT_GE(snack.size(), 4u);
  EXPECT_EQ(snack[0], "rice 1 + apple 1") << "a pair that fills both lists";
  EXPECT_EQ(snack[1], "rice 1 + raisins 0.5");
  EXPECT_LT(place(snack, "apple 1"), place(snack, "skim milk"));
  EXPECT_EQ(place(snack, "coffee"), snack.size());
  EXPECT_LT(place(snack, "bread 1"), place(snack, "chicken nuggets"));
  EXPECT_LT(place(snack, "crackers"), place(snack, "chicken nuggets"));
  EXPECT_EQ(place(snack, "ginger ale"), snack.size()) << "a can is more than the bread left";

  // A dinner of 2 bread, 3 meat, 1 fat: chicken for the meat long before
  // nuggets, which fill three lists none of them by their own group.
  const std::vector<std::string> dinner = offered(fitting_offers(table, {2, 3, 1, 0, 0, 0}, {}, 30));
  EXPECT_LT(place(dinner, "chicken "), place(dinner, "chicken nuggets"));
  EXPECT_LT(place(dinner, "margarine"), place(dinner, "chicken nuggets"));
  EXPECT_LT(place(dinner, "bread 2"), place(dinner, "chicken nuggets"));
  EXPECT_LT(place(dinner, "crackers"), place(dinner, "chicken nuggets"))
      << "nuggets are no food of the meat list";
}

// The person's own foods, those the diary holds most often, come first.
TEST(FittingFoods, ThePersonsOwnFoodsComeFirstTheMostEatenFirst) {
  const DiaryRead diary = read_diary(
      "2026-12-18\tSnack\traisins\t2 T\t1\t6\t60\t0\t30\t0\n"
      "2026-12-18\tLunch\tcrackers\t5 ea\t1\t1\t63\t1\t10\t2\n"
      "2026-12-19\tSnack\tcrackers\t5 ea\t1\t1\t63\t1\t10\t2\n");
  const std::vector<std::string> snack =
      offered(fitting_offers(offer_table(), {1, 0, 0, 0, 0, 1}, times_eaten(diary.entries), 20));
  ASSERT_GE(snack.size(), 3u);
  EXPECT_EQ(snack[0].rfind("crackers ", 0), 0u) << snack[0];
  EXPECT_EQ(snack[1].rfind("raisins ", 0), 0u) << snack[1];
  EXPECT_EQ(snack[2], "crackers 1.5 + raisins 0.5") << "a pair of one's own foods next";
}

// A sweet is offered only where the plan leaves room for all of it, and
// after every food that is no sweet.
TEST(FittingFoods, SweetsOnlyWhereThereIsRoomAndNeverFirst) {
  const FoodTable table = offer_table();
  struct Case {
    Exchanges left;
    bool ginger_ale;  // 2.1 bread a can, 1.1 a half
  };
  for (const Case& c : {Case{{3, 0, 0, 0, 0, 0}, true}, Case{{1, 0, 0, 0, 0, 0}, false},
                        Case{{1.2f, 0, 0, 0, 0, 0}, true}, Case{{0, 0, 0, 0, 0, 3}, false}}) {
    SCOPED_TRACE(c.left.bread);
    const std::vector<FittingOffer> offers = fitting_offers(table, c.left, {}, 40);
    const std::vector<std::string> names = offered(offers);
    EXPECT_EQ(place(names, "ginger ale") < names.size(), c.ginger_ale);
    bool sweet_seen = false;
    for (const FittingOffer& offer : offers) {
      const bool sweet = is_sweet(offer.foods.front().entry);
      EXPECT_FALSE(sweet_seen && !sweet) << "a sweet before " << offer.foods.front().entry.name;
      sweet_seen = sweet_seen || sweet;
    }
    EXPECT_FALSE(offers.empty() || is_sweet(offers.front().foods.front().entry));
  }
  for (const auto& [name, sweet] : std::vector<std::pair<std::string, bool>>{
           {"ginger ale", true}, {"relish", true}, {"bread", false}, {"crackers", false}, {"apple", false}}) {
    const std::string& wanted = name;  // clang takes no structured binding into a lambda
    const auto food =
        std::find_if(table.foods.begin(), table.foods.end(), [&](const Food& f) { return f.name == wanted; });
    ASSERT_NE(food, table.foods.end());
    EXPECT_EQ(is_sweet(work_entry(*food)), sweet) << name;
  }
}

}  // namespace
}  // namespace forkwise
