#include "nutrition/totals.h"

namespace forkwise {
namespace {

// The grams and calories that make one exchange, from the published exchange
// lists; all single precision and used exactly as written.
struct ExchangeConstants {
  float bread_carbohydrate = 15;
  float fruit_carbohydrate = 15;
  float bread_protein = 3;  // taken off before bread protein counts as meat
  float bread_fat = 0.2f;   // taken off before bread fat counts as fat
  float meat_protein = 7;
  float meat_fat = 3;  // lean meat's own fat
  float fat_fat = 5;
  float milk_carbohydrate = 12;
  float milk_protein = 8;
  float milk_calories = 80;  // skim milk
  float vegetable_calories = 25;
  float vegetable_carbohydrate = 5;
  float vegetable_protein = 2;
};
constexpr ExchangeConstants kExchange;

// Which ratio limits a milk food's skim-milk exchanges.
enum class MilkLimit { kCarbohydrate, kProtein, kCalories, kAllEqual };

MilkLimit milk_limit(float c, float p, float k) {
  if (c < p && c < k) return MilkLimit::kCarbohydrate;
  if (p <= c && p < k) return MilkLimit::kProtein;
  if (k < c && k < p) return MilkLimit::kCalories;
  if (k == c && c == p) return MilkLimit::kAllEqual;
  // Calories tie with the smaller of the other two. Counting nothing here
  // would make a milk food with round values (80 kcal, 10 g protein, 12 g
  // carbohydrate) vanish from the exchanges; the smaller ratio is the limit,
  // protein winning a tie as above.
  return p <= c ? MilkLimit::kProtein : MilkLimit::kCarbohydrate;
}

void add_milk(Exchanges& x, float cal, float pro, float carb, float fat, float q) {
  const float c = carb / kExchange.milk_carbohydrate;
  const float p = pro / kExchange.milk_protein;
  const float k = cal / kExchange.milk_calories;
  switch (milk_limit(c, p, k)) {
    case MilkLimit::kCarbohydrate:
      x.milk += q * c;
      x.meat += q * (pro - kExchange.milk_protein * c) / kExchange.meat_protein;
      x.fat += q * fat / kExchange.fat_fat;
      break;
    case MilkLimit::kProtein:
      x.milk += q * p;
      x.bread += q * (carb - kExchange.milk_carbohydrate * p) / kExchange.bread_carbohydrate;
      x.fat += q * fat / kExchange.fat_fat;
      break;
    case MilkLimit::kCalories: {
      x.milk += q * k;
      x.fat += q * fat / kExchange.fat_fat;
      // Zero but for the rounding of the stored k.
      const float residue = q * (cal - kExchange.milk_calories * k) / kExchange.milk_calories;
      x.bread += residue;
      x.meat += residue;
      break;
    }
    case MilkLimit::kAllEqual:
      // Exactly skim milk: its fat is part of the milk exchange.
      x.milk += q * c;
      break;
  }
}

Nutrients values_per_unit(const WorkEntry& food) {
  return {food.calories, food.protein, food.carbohydrate, food.fat};
}

}  // namespace

void add_food_to_totals(RunningTotals& totals, int group, const Nutrients& per_unit, float quantity) {
  // The database never holds another group (the append refuses it); a food
  // that has one anyway counts nowhere rather than in a group it is not.
  if (group < 1 || group > 7) return;

  const float q = quantity;
  const float calories = per_unit.calories;
  const float protein = per_unit.protein;
  const float carbohydrate = per_unit.carbohydrate;
  const float fat = per_unit.fat;
  Nutrients& sub = totals.group_subtotals[static_cast<std::size_t>(group - 1)];
  sub.calories += q * calories;
  sub.protein += q * protein;
  sub.carbohydrate += q * carbohydrate;
  sub.fat += q * fat;

  // Each food's contribution may be negative (too little protein for its
  // bread exchanges, say); only the finished totals are clamped.
  Exchanges& x = totals.exchange_totals;
  switch (group) {
    case 1: {
      const float r = carbohydrate / kExchange.bread_carbohydrate;
      x.bread += q * r;
      x.meat += (protein - kExchange.bread_protein * r) * q / kExchange.meat_protein;
      x.fat += (fat - kExchange.bread_fat * r) * q / kExchange.fat_fat;
      break;
    }
    case 2: {
      const float r = protein / kExchange.meat_protein;
      x.bread += q * carbohydrate / kExchange.bread_carbohydrate;
      x.meat += q * r;
      x.fat += (fat - kExchange.meat_fat * r) * q / kExchange.fat_fat;
      break;
    }
    case 3: {
      const float r = fat / kExchange.fat_fat;
      x.bread += q * carbohydrate / kExchange.bread_carbohydrate;
      x.meat += q * protein / kExchange.meat_protein;
      x.fat += q * r;
      break;
    }
    case 4: add_milk(x, calories, protein, carbohydrate, fat, q); break;
    case 5: {
      const float r = calories / kExchange.vegetable_calories;
      x.bread += (carbohydrate - kExchange.vegetable_carbohydrate * r) * q / kExchange.bread_carbohydrate;
      x.meat += (protein - kExchange.vegetable_protein * r) * q / kExchange.meat_protein;
      x.fat += q * fat / kExchange.fat_fat;
      x.vegetable += q * r;
      break;
    }
    case 6: {
      // A fruit's carbohydrate is all fruit exchange, none of it bread.
      const float r = carbohydrate / kExchange.fruit_carbohydrate;
      x.meat += q * protein / kExchange.meat_protein;
      x.fat += q * fat / kExchange.fat_fat;
      x.fruit += q * r;
      break;
    }
    default:  // 7, free: nutrients only
      break;
  }
}

Totals finish_totals(const RunningTotals& totals) {
  Nutrients sum;
  for (const Nutrients& sub : totals.group_subtotals) {  // group order 1 to 7
    sum.calories += sub.calories;
    sum.protein += sub.protein;
    sum.carbohydrate += sub.carbohydrate;
    sum.fat += sub.fat;
  }
  return {sum, floored_at_zero(totals.exchange_totals)};
}

Totals totals_of(std::span<const WorkEntry> entries) {
  RunningTotals running;
  for (const WorkEntry& entry : entries)
    add_food_to_totals(running, group_number(entry), values_per_unit(entry), quantity_value(entry));
  return finish_totals(running);
}

Exchanges exchange_share(const WorkEntry& food) {
  RunningTotals running;
  add_food_to_totals(running, group_number(food), values_per_unit(food), quantity_value(food));
  return running.exchange_totals;
}

Totals totals_of_one_unit(const WorkEntry& food) {
  RunningTotals running;
  add_food_to_totals(running, group_number(food), values_per_unit(food), 1);
  return finish_totals(running);
}

Totals per_serving(const Totals& whole, float servings) {
  const Nutrients& n = whole.nutrients;
  return {{n.calories / servings, n.protein / servings, n.carbohydrate / servings, n.fat / servings},
          whole.exchanges / servings};
}

}  // namespace forkwise
