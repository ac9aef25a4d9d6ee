// The food database in process: the load of a full FORKBASE with its
// countdown, and a lookup that misses and gathers suggestions.
//
//   cmake -S . -B build-bench -G Ninja -DFORKWISE_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   ninja -C build-bench fooddb_bench && build-bench/bench/fooddb_bench

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "fooddb/food_lookup.h"
#include "screens/load_food_table.h"
#include "support/food_base.h"
#include "support/scripted.h"

namespace forkwise {
namespace {

constexpr int kFullDatabase = 1199;  // the most the append lets the file grow to

using testing::food_record;
using testing::MemoryFoodBase;

// Names spread over a few first letters, like a real database.
std::string records(int count) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) {
    bytes +=
        food_record({.name = std::string(1, static_cast<char>('a' + i % 20)) + "food " + std::to_string(i)});
  }
  return bytes;
}

void BM_LoadFoodTable(benchmark::State& state) {
  MemoryFoodBase file(records(kFullDatabase));
  ScriptedConsole s;
  for (auto _ : state) {
    FoodTable table = load_food_table(s.console, file);
    benchmark::DoNotOptimize(table);
  }
  state.SetItemsProcessed(state.iterations() * kFullDatabase);
}
BENCHMARK(BM_LoadFoodTable)->Unit(benchmark::kMicrosecond);

// The same with the file on disk, read through the real file access.
void BM_LoadFoodTableFromDisk(benchmark::State& state) {
  char path[] = "/tmp/fooddb_bench_XXXXXX";
  const int fd = ::mkstemp(path);
  if (fd < 0) {
    state.SkipWithError("no temporary file");
    return;
  }
  ::close(fd);
  std::ofstream(path, std::ios::binary) << records(kFullDatabase);
  const auto file = make_food_file(path);
  ScriptedConsole s;
  for (auto _ : state) {
    FoodTable table = load_food_table(s.console, *file);
    benchmark::DoNotOptimize(table);
  }
  std::remove(path);
  state.SetItemsProcessed(state.iterations() * kFullDatabase);
}
BENCHMARK(BM_LoadFoodTableFromDisk)->Unit(benchmark::kMicrosecond);

// A typed name that matches nothing: the scan for it, then the suggestions.
void BM_LookupWithSuggestions(benchmark::State& state) {
  MemoryFoodBase file(records(FoodTable::kCapacity));
  ScriptedConsole s;
  const FoodTable table = load_food_table(s.console, file);
  const std::string lookup = lookup_name(lowercase_name("Afood nothing"));
  for (auto _ : state) {
    benchmark::DoNotOptimize(find_food(table, lookup));
    benchmark::DoNotOptimize(similar_names(table, lookup));
  }
}
BENCHMARK(BM_LookupWithSuggestions)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace forkwise
