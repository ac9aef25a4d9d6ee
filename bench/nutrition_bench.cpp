// A meal through the arithmetic: 50 foods read from the food table as the
// food list reads them, each added to the running totals, then finished.
//
//   cmake -S . -B build-bench -G Ninja -DFORKWISE_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   ninja -C build-bench nutrition_bench && build-bench/bench/nutrition_bench

#include <benchmark/benchmark.h>

#include <string>

#include "fooddb/food_table.h"
#include "nutrition/totals.h"
#include "nutrition/work_entry.h"
#include "support/food_base.h"

namespace forkwise {
namespace {

constexpr int kMealFoods = 50;  // as many as a food list holds

void BM_MealOf50Foods(benchmark::State& state) {
  FoodTable table;
  for (int i = 1; i <= kMealFoods; ++i) {
    const std::string name = "food " + std::to_string(i);
    const std::string group(1, static_cast<char>('1' + i % 7));
    table.add_record(testing::food_record({.name = name, .group = group, .calories = "120", .fat = "5"}));
  }
  Totals totals;
  for (auto _ : state) {
    reset_totals(totals);
    for (int i = 1; i <= kMealFoods; ++i) {
      WorkEntry entry = work_entry(table, i);
      entry.quantity_text = "1.5";
      add_food_to_totals(totals, group_number(entry), entry.calories, entry.protein, entry.carbohydrate,
                         entry.fat, quantity_value(entry));
    }
    finish_totals(totals);
    benchmark::DoNotOptimize(totals);
  }
  state.SetItemsProcessed(state.iterations() * kMealFoods);
}
BENCHMARK(BM_MealOf50Foods)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace forkwise
