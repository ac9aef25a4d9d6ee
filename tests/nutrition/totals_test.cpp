/*
 * Checks the arithmetic that turns a list of foods into exchanges and nutrients, from single foods
 * up to a recipe divided into servings. Foods run through add_food_to_totals into a RunningTotals,
 * whose exchange sums may go below zero and whose nutrients are kept by group; finish_totals then
 * floors the exchanges at 0 and adds the groups up. totals_of covers both steps for entries with
 * typed quantities, and per_serving divides its result. Group rules are compared within float
 * tolerance, while the list cases must match exactly, because float addition depends on its order.
 */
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

// Adds the foods in list order to fresh totals and returns them unfinished, so a negative meat is
// still visible to the caller.
RunningTotals add_all(const std::vector<Food>& foods) {
  RunningTotals totals;
  for (const Food& f : foods)
    add_food_to_totals(totals, f.group, {f.calories, f.protein, f.carbohydrate, f.fat}, f.quantity);
  return totals;
}

// EXPECT_FLOAT_EQ allows four units in the last place, which the wanted values need: a fraction
// such as -2.5f / 7 may be rounded at other steps here than in the totals. The label stays
// attached to failures until the function returns.
void expect_exchanges(const Exchanges& got, const Exchanges& want, const std::string& label) {
  SCOPED_TRACE(label);
  EXPECT_FLOAT_EQ(got.bread, want.bread);
  EXPECT_FLOAT_EQ(got.meat, want.meat);
  EXPECT_FLOAT_EQ(got.fat, want.fat);
  EXPECT_FLOAT_EQ(got.milk, want.milk);
  EXPECT_FLOAT_EQ(got.vegetable, want.vegetable);
  EXPECT_FLOAT_EQ(got.fruit, want.fruit);
}

// The second meat row, with 14 protein, 3 carbohydrate and 6 fat, expects 14 / 7 = 2 meat, 3 / 15
// = 0.2 bread and no fat, since 2 meats already account for 3 of fat each.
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

// In the milk rows calories / 80, protein / 8 and carbohydrate / 12 are compared and the smallest
// is the milk. For 150, 8 and 11 these are 1.875, 1 and 11/12, so milk is 11/12, the protein left
// over, 8 - 8 * 11/12, goes to meat at 7 each, and fat 8 gives 8 / 5 = 1.6. When calories alone
// are smallest, as 70 / 80 = 0.875, nothing left over is counted.
TEST(AddFoodToTotals, EachGroupRule) {
  for (const auto& c : kOneFoodCases) {
    const RunningTotals t = add_all({c.food});
    expect_exchanges(t.exchange_totals, c.running, c.label);
  }
}

// Group g is kept at index g - 1, so milk, group 4, is read from slot 3 and group 7 from slot 6.
// Values are multiplied by the quantity: 90 * 2 = 180 calories for the milk and 10 * 3 = 30 for
// the group 7 food, which counts in the nutrients although it gives no exchanges.
TEST(AddFoodToTotals, NutrientsGoToTheFoodsOwnGroup) {
  const RunningTotals t = add_all({{4, 90, 8, 12, 0.5f, 2}, {7, 10, 0, 2, 0, 3}});
  const Nutrients& milk = t.group_subtotals[3];
  EXPECT_FLOAT_EQ(milk.calories, 180);
  EXPECT_FLOAT_EQ(milk.protein, 16);
  EXPECT_FLOAT_EQ(milk.carbohydrate, 24);
  EXPECT_FLOAT_EQ(milk.fat, 1);
  EXPECT_FLOAT_EQ(t.group_subtotals[6].calories, 30);
  // The other five slots must be exactly 0: no food may leak into a neighbouring group.
  for (int g : {0, 1, 2, 4, 5}) EXPECT_EQ(t.group_subtotals[static_cast<std::size_t>(g)].calories, 0);
}

// 0 and 8 lie just outside either end of the valid range. Taken as group - 1, these numbers would
// index outside the subtotals, so such a food has to be dropped before anything is added.
TEST(AddFoodToTotals, GroupOutsideOneToSevenCountsNowhere) {
  for (int group : {0, 8, -1}) {
    const RunningTotals t = add_all({{group, 70, 2, 15, 1, 1}});
    const Totals finished = finish_totals(t);
    expect_exchanges(t.exchange_totals, {}, "group " + std::to_string(group));
    EXPECT_EQ(finished.nutrients.calories, 0);
    EXPECT_EQ(finished.nutrients.fat, 0);
  }
}

TEST(FinishTotals, ClampsOnlyTheFinishedSums) {
  // Alone, the bread food's meat is negative and shows as 0.
  const Totals bread = finish_totals(add_all({{1, 70, 2, 15, 1, 1}}));
  expect_exchanges(bread.exchanges, {1, 0, 0.16f, 0, 0, 0}, "bread alone");

  // With a meat food the negative contribution offsets the positive one.
  const Totals meal = finish_totals(add_all({{1, 70, 2, 15, 1, 1}, {2, 55, 7, 0, 3, 1}}));
  // Bread gives (2 - 3) / 7 = -1/7 meat and the meat food 7 / 7 = 1, together 6/7 or about 0.857.
  // Flooring each food by itself would give 1. The fat stays 0.16 because the meat's 3 of fat
  // belongs to its one lean meat.
  EXPECT_NEAR(meal.exchanges.meat, 0.857f, 0.0005f);
  EXPECT_FLOAT_EQ(meal.exchanges.meat, 1 - 1.f / 7);
  EXPECT_FLOAT_EQ(meal.exchanges.fat, 0.16f);
  EXPECT_FLOAT_EQ(meal.nutrients.calories, 125);
  EXPECT_FLOAT_EQ(meal.nutrients.protein, 9);
}

// A food as the food list holds it; the name and unit play no part here.
WorkEntry entry(float group, float calories, float protein, float carbohydrate, float fat,
                std::string quantity = "1") {
  // The quantity is text, as typed, so a row can hold an empty one, letters or a minus; left out,
  // it is one unit.
  return {"", "", group, calories, protein, carbohydrate, fat, std::move(quantity)};
}

TEST(TotalsOfOneUnit, AreThoseOfTheFoodAloneFinished) {
  const Totals bread = totals_of_one_unit(entry(1, 70, 2, 15, 1, "3"));  // the quantity is not read
  expect_exchanges(bread.exchanges, {1, 0, 0.16f, 0, 0, 0}, "bread, meat clamped");
  // Were the "3" applied, the calories would be 210 and the bread above 3.
  EXPECT_FLOAT_EQ(bread.nutrients.calories, 70);
  expect_exchanges(totals_of_one_unit(entry(4, 150, 8, 11, 8)).exchanges,
                   {0, (8 - 8 * (11.f / 12)) / 7, 1.6f, 11.f / 12, 0, 0}, "milk");
  const Totals other = totals_of_one_unit(entry(9, 70, 2, 15, 1));
  expect_exchanges(other.exchanges, {}, "a group outside 1 to 7");
  EXPECT_EQ(other.nutrients.calories, 0);
}

TEST(TotalsOf, EmptyListIsAllZero) {
  const Totals t = totals_of({});
  expect_exchanges(t.exchanges, {}, "empty");
  EXPECT_EQ(t.nutrients.calories, 0);
  EXPECT_EQ(t.nutrients.carbohydrate, 0);
}

TEST(FinishTotals, NutrientsAreSummedInGroupOrder) {
  // 2^24 + 1 rounds back to 2^24 in single precision, so the order of the
  // additions shows: groups 1, 2, 3 give 2^24, entry order (3, 2, 1) would
  // give 2^24 + 2.
  const Totals t =
      finish_totals(add_all({{3, 1, 0, 0, 0, 1}, {2, 1, 0, 0, 0, 1}, {1, 16777216, 0, 0, 0, 1}}));
  // Compared with EXPECT_EQ because 2^24 + 2 is the very next float after 2^24, near enough for
  // EXPECT_FLOAT_EQ to accept the wrong order.
  EXPECT_EQ(t.nutrients.calories, 16777216.f);
}

// Lists with the figures the totals screen showed for them when the totals
// were kept running as each food was typed, finished, then divided in place
// for a serving (printed to nine digits, so each is the exact float). Every
// figure must come out the same to the last bit: the order of the additions
// is part of the result.
struct ListCase {
  const char* label;
  // The divisor need not be whole or positive: 0.5 doubles the values and -2 turns their signs
  // round.
  float servings;
  // Finished totals, so the exchanges have been floored at 0 while the nutrients may be negative.
  Totals whole;
  Totals serving;
  std::vector<WorkEntry> entries;
};

// In the row that takes back more than was added, fruit sums to 1 - 3 = -2 and shows as 0, yet
// carbohydrate stays at 15 - 45 = -30. In the row of foods in the order typed, 1 + 1 + 16777216 is
// 16777218; starting with the large number would lose both ones. The quantity "1e1" is read as 10,
// hence 10 fruit.
const ListCase kListCases[] = {
    {"every group, each at its own quantity",
     3,
     {{740, 37.4000015f, 76.5f, 33}, {1.10000002f, 1.39047611f, 5.25999975f, 1.83333337f, 3, 1}},
     {{246.666672f, 12.4666672f, 25.5f, 11},
      {0.366666675f, 0.463492036f, 1.75333321f, 0.611111104f, 1, 0.333333343f}},
     {entry(1, 70, 2, 15, 1, "1"), entry(2, 75, 7, 0, 5, "1.5"), entry(3, 45, 1, 3, 5, ".5"),
      entry(4, 150, 8, 11, 8, "2"), entry(5, 25, 1, 5, 1, "3"), entry(6, 80, 1.4f, 15, 1, "1"),
      entry(7, 20, 1, 2, 0.5f, "4")}},
    {"milk at each of its limits",
     7,
     {{820, 66, 113, 16}, {1.20000005f, 0.380952358f, 3, 7.79166698f, 0, 0}},
     {{117.14286f, 9.4285717f, 16.1428566f, 2.28571439f},
      {0.171428576f, 0.0544217639f, 0.428571433f, 1.11309528f, 0, 0}},
     {entry(4, 80, 8, 12, 1), entry(4, 120, 8, 12, 5), entry(4, 150, 8, 11, 8), entry(4, 120, 8, 18, 0, "2"),
      entry(4, 70, 8, 12, 0), entry(4, 80, 10, 12, 0), entry(4, 80, 8, 18, 2)}},
    {"a negative quantity takes a food back",
     0.5f,
     {{125, 9, 15, 4}, {1, 0.857142866f, 0.159999996f, 0, 0, 0}},
     {{250, 18, 30, 8}, {2, 1.71428573f, 0.319999993f, 0, 0, 0}},
     {entry(1, 70, 2, 15, 1, "2"), entry(2, 55, 7, 0, 3), entry(1, 70, 2, 15, 1, "-1")}},
    {"more taken back than was added: exchanges 0, nutrients below",
     -2,
     {{-45, 7, -30, 5}, {0, 1, 0.400000006f, 0, 0, 0}},
     {{22.5f, -3.5f, 15, -2.5f}, {-0.f, -0.5f, -0.200000003f, -0.f, -0.f, -0.f}},
     {entry(6, 60, 0, 15, 0), entry(6, 60, 0, 15, 0, "-3"), entry(2, 75, 7, 0, 5)}},
    {"a negative meat is floored only in the finished totals",
     3,
     {{145, 5.5f, 25.75f, 4.5f}, {1.04999995f, 0, 0.560000002f, 0, 2, 0}},
     {{48.3333321f, 1.83333337f, 8.58333302f, 1.5f}, {0.349999994f, 0, 0.186666667f, 0, 0.666666687f, 0}},
     {entry(1, 70, 2, 15, 1), entry(5, 25, 0, 5, 1, "2"), entry(2, 100, 14, 3, 6, ".25")}},
    {"nutrients are summed group by group in their order",
     1,
     {{16777216, 0, 0, 0}, {}},
     {{16777216, 0, 0, 0}, {}},
     {entry(3, 1, 0, 0, 0), entry(2, 1, 0, 0, 0), entry(1, 16777216, 0, 0, 0)}},
    {"the foods of a group are added in the order typed",
     1,
     {{16777218, 0, 0, 0}, {}},
     {{16777218, 0, 0, 0}, {}},
     {entry(1, 1, 0, 0, 0), entry(1, 1, 0, 0, 0), entry(1, 16777216, 0, 0, 0)}},
    {"a food of no group counts nowhere; 6.5 is group 7",
     2,
     {{130, 2, 30, 1}, {1, 0, 0.159999996f, 0, 0, 0}},
     {{65, 1, 15, 0.5f}, {0.5f, 0, 0.0799999982f, 0, 0, 0}},
     {entry(9, 70, 2, 15, 1), entry(0, 50, 1, 1, 1), entry(6.5f, 60, 0, 15, 0), entry(1, 70, 2, 15, 1)}},
    {"quantities as typed: empty and letters are 0",
     3,
     {{611.25f, 0.25f, 150.75f, 1.25f}, {0.0500000007f, 0.0357142873f, 0.25f, 0, 0, 10}},
     {{203.75f, 0.0833333358f, 50.25f, 0.416666657f},
      {0.0166666675f, 0.0119047621f, 0.0833333358f, 0, 0, 3.33333325f}},
     {entry(1, 70, 2, 15, 1, ""), entry(2, 75, 7, 0, 5, "ab"), entry(3, 45, 1, 3, 5, ".25"),
      entry(6, 60, 0, 15, 0, "1e1")}},
    {"an empty list", 4, {}, {}, {}},
};

// Plain equality, without the tolerance expect_exchanges has, so a change in the order or grouping
// of the additions can fail here.
void expect_same_bits(const Totals& got, const Totals& want, const char* label) {
  SCOPED_TRACE(label);
  EXPECT_EQ(got.nutrients.calories, want.nutrients.calories);
  EXPECT_EQ(got.nutrients.protein, want.nutrients.protein);
  EXPECT_EQ(got.nutrients.carbohydrate, want.nutrients.carbohydrate);
  EXPECT_EQ(got.nutrients.fat, want.nutrients.fat);
  EXPECT_EQ(got.exchanges, want.exchanges);
}

TEST(TotalsOf, EqualTheRunningTotalsToTheLastBit) {
  for (const ListCase& c : kListCases) {
    SCOPED_TRACE(c.label);
    const Totals whole = totals_of(c.entries);
    expect_same_bits(whole, c.whole, "whole");
    // The whole just computed is divided, not the expected one. Flooring has already happened and
    // is not repeated after the division: 1 meat over -2 servings is -0.5.
    expect_same_bits(per_serving(whole, c.servings), c.serving, "one serving");
  }
}

// Each number of servings divides the same unchanged whole of 280 + 110 + 180 = 570 calories, so 4
// servings give 142.5 and 0.5 gives 1140.
TEST(PerServing, EveryValueIsTheWholeDivided) {
  const std::vector<WorkEntry> recipe = {entry(1, 70, 2, 15, 1, "4"), entry(2, 55, 7, 0, 3, "2"),
                                         entry(6, 60, 0, 15, 0, "3")};
  const Totals whole = totals_of(recipe);
  for (float servings : {4.f, -2.f, 0.5f}) {
    SCOPED_TRACE(servings);
    const Totals t = per_serving(whole, servings);
    EXPECT_FLOAT_EQ(t.nutrients.calories, whole.nutrients.calories / servings);
    EXPECT_FLOAT_EQ(t.nutrients.protein, whole.nutrients.protein / servings);
    EXPECT_FLOAT_EQ(t.nutrients.carbohydrate, whole.nutrients.carbohydrate / servings);
    EXPECT_FLOAT_EQ(t.nutrients.fat, whole.nutrients.fat / servings);
    expect_exchanges(t.exchanges, whole.exchanges / servings, "exchanges");
  }
}

TEST(PerServing, FourServingsOfAKnownRecipe) {
  const Totals t =
      per_serving(totals_of(std::vector{entry(1, 70, 2, 15, 1, "4")}), 4);  // 280 kcal, bread 4, fat 0.64
  EXPECT_FLOAT_EQ(t.nutrients.calories, 70);
  EXPECT_FLOAT_EQ(t.exchanges.bread, 1);
  EXPECT_FLOAT_EQ(t.exchanges.fat, 0.16f);
  // The whole has 4 * -1/7 meat, floored to 0 before the division, so a serving has 0 as well.
  EXPECT_EQ(t.exchanges.meat, 0);
}

}  // namespace
}  // namespace forkwise
