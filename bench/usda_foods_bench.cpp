// forkplus's start: reading and parsing the shipped USDA food list (it must
// take milliseconds), and its searches, each under a millisecond, and a
// search screen typed key by key, each searched and drawn.
//
//   cmake -S . -B build-bench -G Ninja -DFORKWISE_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   ninja -C build-bench usda_foods_bench && build-bench/bench/usda_foods_bench

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/data_files.h"
#include "plus/plus_foods.h"
#include "plus/plus_search.h"
#include "plus/usda_foods.h"
#include "plus/usda_search.h"
#include "support/scripted.h"

namespace forkwise {
namespace {

const std::string kShipped = std::string(FORKWISE_DATA_DIR) + "/usda_foods.tsv";

// What forkplus does before it takes the terminal: the file read and parsed.
void BM_LoadUsdaFoods(benchmark::State& state) {
  std::size_t foods = 0;
  for (auto _ : state) {
    std::string error;
    const auto text = read_data_file(kShipped, &error);
    const auto parsed = parse_usda_foods(text.value_or(""), &error);
    if (!parsed) {
      state.SkipWithError(error.c_str());
      return;
    }
    foods = parsed->foods.size();
    benchmark::DoNotOptimize(parsed);
  }
  state.counters["foods"] = static_cast<double>(foods);
}
BENCHMARK(BM_LoadUsdaFoods)->Unit(benchmark::kMillisecond);

void BM_SearchUsdaFoods(benchmark::State& state) {
  std::string error;
  const auto parsed = parse_usda_foods(read_data_file(kShipped, &error).value_or(""), &error);
  if (!parsed) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(search_usda_foods(*parsed, "chedd chee"));
}
BENCHMARK(BM_SearchUsdaFoods)->Unit(benchmark::kMicrosecond);

// The search as a list that follows each key typed runs it: once for every
// start of what a person types, from one letter (the most foods found) to
// the whole words. The time is per search; each must stay under 1 ms.
void BM_SearchEachKeyTyped(benchmark::State& state) {
  std::string error;
  const auto parsed = parse_usda_foods(read_data_file(kShipped, &error).value_or(""), &error);
  if (!parsed) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::vector<std::string> typed;
  for (const std::string words : {"chicken breast", "brown rice", "oatmeal", "soy milk", "egg", "e a"}) {
    for (std::size_t length = 1; length <= words.size(); ++length) typed.push_back(words.substr(0, length));
  }
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(search_usda_foods(*parsed, typed[next]));
    next = (next + 1) % typed.size();
  }
  state.counters["searches"] = static_cast<double>(typed.size());
}
BENCHMARK(BM_SearchEachKeyTyped)->Unit(benchmark::kMicrosecond);

// The slowest single search: the letter that begins a word of the most
// descriptions ("c", in 6059 of the 8855).
void BM_SearchOneLetter(benchmark::State& state) {
  std::string error;
  const auto parsed = parse_usda_foods(read_data_file(kShipped, &error).value_or(""), &error);
  if (!parsed) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(search_usda_foods(*parsed, "c"));
}
BENCHMARK(BM_SearchOneLetter)->Unit(benchmark::kMicrosecond);

// "chedd chee" typed into the search screen and Enter: every key searched
// and its screen drawn, the searches of one letter made beforehand as
// forkplus makes them while its first screen waits: 11 keys a run.
void BM_SearchScreenPerKey(benchmark::State& state) {
  std::string error;
  const auto parsed = parse_usda_foods(read_data_file(kShipped, &error).value_or(""), &error);
  if (!parsed) {
    state.SkipWithError(error.c_str());
    return;
  }
  PlusFoods foods(*parsed);
  while (foods.prepare_one()) {
  }
  constexpr std::string_view kTyped = "chedd chee\r";
  for (auto _ : state) {
    ScriptedConsole s;
    s.type(kTyped);
    FoodSearch search;
    benchmark::DoNotOptimize(search_usda_screen(s.console, foods, search, {}));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kTyped.size()));
}
BENCHMARK(BM_SearchScreenPerKey)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace forkwise
