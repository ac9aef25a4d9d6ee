#include "nutrition/totals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace forkwise {
namespace {

struct Food {
  int group;
  float calories, protein, carbohydrate, fat, quantity;
};

Totals add_all(const std::vector<Food>& foods) {
  Totals totals;
  reset_totals(totals);
  for (const Food& f : foods)
    add_food_to_totals(totals, f.group, f.calories, f.protein, f.carbohydrate, f.fat, f.quantity);
  return totals;
}

void expect_exchanges(const Exchanges& got, const Exchanges& want, const std::string& label) {
  SCOPED_TRACE(label);
  EXPECT_FLOAT_EQ(got.bread, want.bread);
  EXPECT_FLOAT_EQ(got.meat, want.meat);
  EXPECT_FLOAT_EQ(got.fat, want.fat);
  EXPECT_FLOAT_EQ(got.milk, want.milk);
  EXPECT_FLOAT_EQ(got.vegetable, want.vegetable);
  EXPECT_FLOAT_EQ(got.fruit, want.fruit);
}

struct OneFoodCase {
  const char* label;
  Food food;
  Exchanges running;  // before finishing: bread, meat, fat, milk, vegetable, fruit
};

// One food each; the running sums before any clamping.
const OneFoodCase kOneFoodCases[] = {
    {"bread: too little protein lowers meat", {1, 70, 2, 15, 1, 1}, {1, -1.f / 7, 0.16f, 0, 0, 0}},
    {"bread: quantity scales every exchange", {1, 70, 2, 15, 1, 2.5f}, {2.5f, -2.5f / 7, 0.4f, 0, 0, 0}},
    {"meat: fat beyond lean meat counts as fat", {2, 75, 7, 0, 5, 1}, {0, 1, 0.4f, 0, 0, 0}},
    {"meat: its carbohydrate counts as bread", {2, 100, 14, 3, 6, 1}, {0.2f, 2, 0, 0, 0, 0}},
    {"fat: protein and carbohydrate count too", {3, 45, 1, 3, 5, 1}, {0.2f, 1.f / 7, 1, 0, 0, 0}},
    {"vegetable: exactly two exchanges", {5, 50, 4, 10, 0, 1}, {0, 0, 0, 0, 2, 0}},
    {"vegetable: little protein lowers meat", {5, 25, 1, 5, 1, 1}, {0, -1.f / 7, 0.2f, 0, 1, 0}},
    {"fruit: no bread for its carbohydrate", {6, 60, 0, 15, 0, 1}, {0, 0, 0, 0, 0, 1}},
    {"fruit: protein and fat count", {6, 80, 1.4f, 15, 1, 1}, {0, 0.2f, 0.2f, 0, 0, 1}},
    {"milk: all three ratios equal, fat ignored", {4, 80, 8, 12, 1, 1}, {0, 0, 0, 1, 0, 0}},
    {"milk: protein wins its tie with carbohydrate", {4, 120, 8, 12, 5, 1}, {0, 0, 1, 1, 0, 0}},
    {"milk: carbohydrate is the limit",
     {4, 150, 8, 11, 8, 1},
     {0, (8 - 8 * (11.f / 12)) / 7, 1.6f, 11.f / 12, 0, 0}},
    {"milk: protein is the limit", {4, 120, 8, 18, 0, 1}, {0.4f, 0, 0, 1, 0, 0}},
    {"milk: calories are the limit", {4, 70, 8, 12, 0, 1}, {0, 0, 0, 0.875f, 0, 0}},
    // Calories tie with the smaller ratio: counted by that ratio, not dropped.
    {"milk: calories tie carbohydrate, protein higher", {4, 80, 10, 12, 0, 1}, {0, 2.f / 7, 0, 1, 0, 0}},
    {"milk: calories tie protein, carbohydrate higher", {4, 80, 8, 18, 2, 1}, {0.4f, 0, 0.4f, 1, 0, 0}},
    {"free: no exchanges", {7, 20, 1, 2, 0.5f, 3}, {0, 0, 0, 0, 0, 0}},
    {"quantity 0 adds nothing", {1, 70, 2, 15, 1, 0}, {0, 0, 0, 0, 0, 0}},
};

TEST(AddFoodToTotals, EachGroupRule) {
  for (const auto& c : kOneFoodCases) {
    const Totals t = add_all({c.food});
    expect_exchanges(t.exchange_totals, c.running, c.label);
  }
}

TEST(AddFoodToTotals, NutrientsGoToTheFoodsOwnGroup) {
  const Totals t = add_all({{4, 90, 8, 12, 0.5f, 2}, {7, 10, 0, 2, 0, 3}});
  const Nutrients& milk = t.group_subtotals[3];
  EXPECT_FLOAT_EQ(milk.calories, 180);
  EXPECT_FLOAT_EQ(milk.protein, 16);
  EXPECT_FLOAT_EQ(milk.carbohydrate, 24);
  EXPECT_FLOAT_EQ(milk.fat, 1);
  EXPECT_FLOAT_EQ(t.group_subtotals[6].calories, 30);
  for (int g : {0, 1, 2, 4, 5}) EXPECT_EQ(t.group_subtotals[static_cast<std::size_t>(g)].calories, 0);
}

TEST(AddFoodToTotals, GroupOutsideOneToSevenCountsNowhere) {
  for (int group : {0, 8, -1}) {
    const Totals t = add_all({{group, 70, 2, 15, 1, 1}});
    Totals finished = t;
    finish_totals(finished);
    expect_exchanges(t.exchange_totals, {}, "group " + std::to_string(group));
    EXPECT_EQ(finished.nutrient_totals.calories, 0);
    EXPECT_EQ(finished.nutrient_totals.fat, 0);
  }
}

TEST(FinishTotals, ClampsOnlyTheFinishedSums) {
  // Alone, the bread food's meat is negative and shows as 0.
  Totals bread = add_all({{1, 70, 2, 15, 1, 1}});
  finish_totals(bread);
  expect_exchanges(bread.exchange_totals, {1, 0, 0.16f, 0, 0, 0}, "bread alone");
  expect_exchanges(bread.shown_exchanges, {1, 0, 0.16f, 0, 0, 0}, "bread alone, shown");

  // With a meat food the negative contribution offsets the positive one.
  Totals meal = add_all({{1, 70, 2, 15, 1, 1}, {2, 55, 7, 0, 3, 1}});
  finish_totals(meal);
  EXPECT_NEAR(meal.shown_exchanges.meat, 0.857f, 0.0005f);
  EXPECT_FLOAT_EQ(meal.shown_exchanges.meat, 1 - 1.f / 7);
  EXPECT_FLOAT_EQ(meal.shown_exchanges.fat, 0.16f);
  EXPECT_FLOAT_EQ(meal.nutrient_totals.calories, 125);
  EXPECT_FLOAT_EQ(meal.nutrient_totals.protein, 9);
}

TEST(ExchangesOfOneUnit, AreThoseOfTheFoodAloneFinished) {
  expect_exchanges(exchanges_of_one_unit(1, {70, 2, 15, 1}), {1, 0, 0.16f, 0, 0, 0}, "bread, meat clamped");
  expect_exchanges(exchanges_of_one_unit(4, {150, 8, 11, 8}),
                   {0, (8 - 8 * (11.f / 12)) / 7, 1.6f, 11.f / 12, 0, 0}, "milk");
  expect_exchanges(exchanges_of_one_unit(9, {70, 2, 15, 1}), {}, "a group outside 1 to 7");
}

TEST(FinishTotals, EmptyListIsAllZero) {
  Totals t = add_all({});
  finish_totals(t);
  expect_exchanges(t.shown_exchanges, {}, "empty");
  EXPECT_EQ(t.nutrient_totals.calories, 0);
  EXPECT_EQ(t.nutrient_totals.carbohydrate, 0);
}

TEST(FinishTotals, NutrientsAreSummedInGroupOrder) {
  // 2^24 + 1 rounds back to 2^24 in single precision, so the order of the
  // additions shows: groups 1, 2, 3 give 2^24, entry order (3, 2, 1) would
  // give 2^24 + 2.
  Totals t = add_all({{3, 1, 0, 0, 0, 1}, {2, 1, 0, 0, 0, 1}, {1, 16777216, 0, 0, 0, 1}});
  finish_totals(t);
  EXPECT_EQ(t.nutrient_totals.calories, 16777216.f);
}

TEST(ResetTotals, ClearsEverySum) {
  Totals t = add_all({{4, 150, 8, 11, 8, 1}});
  finish_totals(t);
  reset_totals(t);
  expect_exchanges(t.exchange_totals, {}, "exchanges");
  expect_exchanges(t.shown_exchanges, {}, "shown");
  EXPECT_EQ(t.group_subtotals[3].calories, 0);
  EXPECT_EQ(t.nutrient_totals.calories, 0);
}

TEST(DivideByServings, ShowsOneServingAndKeepsTheTotals) {
  const std::vector<Food> recipe = {{1, 70, 2, 15, 1, 4}, {2, 55, 7, 0, 3, 2}, {6, 60, 0, 15, 0, 3}};
  for (float servings : {4.f, -2.f, 0.5f}) {
    SCOPED_TRACE(servings);
    Totals t = add_all(recipe);
    finish_totals(t);
    const Totals whole = t;
    divide_by_servings(t, servings);
    EXPECT_FLOAT_EQ(t.nutrient_totals.calories, whole.nutrient_totals.calories / servings);
    EXPECT_FLOAT_EQ(t.nutrient_totals.fat, whole.nutrient_totals.fat / servings);
    EXPECT_FLOAT_EQ(t.shown_exchanges.bread, whole.exchange_totals.bread / servings);
    EXPECT_FLOAT_EQ(t.shown_exchanges.meat, whole.exchange_totals.meat / servings);
    EXPECT_FLOAT_EQ(t.shown_exchanges.fruit, whole.exchange_totals.fruit / servings);
    expect_exchanges(t.exchange_totals, whole.exchange_totals, "exchange totals stay undivided");

    // The next finish rebuilds the whole recipe.
    finish_totals(t);
    EXPECT_FLOAT_EQ(t.nutrient_totals.calories, whole.nutrient_totals.calories);
    expect_exchanges(t.shown_exchanges, whole.exchange_totals, "after finishing again");
  }
}

TEST(DivideByServings, FourServingsOfAKnownRecipe) {
  Totals t = add_all({{1, 70, 2, 15, 1, 4}});  // 280 kcal, bread 4, fat 0.64
  finish_totals(t);
  divide_by_servings(t, 4);
  EXPECT_FLOAT_EQ(t.nutrient_totals.calories, 70);
  EXPECT_FLOAT_EQ(t.shown_exchanges.bread, 1);
  EXPECT_FLOAT_EQ(t.shown_exchanges.fat, 0.16f);
  EXPECT_EQ(t.shown_exchanges.meat, 0);
}

}  // namespace
}  // namespace forkwise
