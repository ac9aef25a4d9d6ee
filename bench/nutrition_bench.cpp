// A meal through the arithmetic: 50 foods read from the food table as the
// food list reads them, then the totals of the list.
//
//   cmake -S . -B build-bench -G Ninja -DFORKWISE_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   ninja -C build-bench nutrition_bench && build-bench/bench/nutrition_bench

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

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
  std::vector<WorkEntry> entries(kMealFoods);
  for (auto _ : state) {
    for (int i = 0; i < kMealFoods; ++i) {
      WorkEntry& entry = entries[static_cast<std::size_t>(i)];
      entry = work_entry(table.foods[static_cast<std::size_t>(i)]);
      entry.quantity_text = "1.5";
    }
    Totals totals = totals_of(entries);
    benchmark::DoNotOptimize(totals);
  }
  state.SetItemsProcessed(state.iterations() * kMealFoods);
}
BENCHMARK(BM_MealOf50Foods)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace forkwise
