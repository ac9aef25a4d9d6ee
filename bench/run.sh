#!/usr/bin/env bash
# Every benchmark, in one table: forkwise and forkplus as whole processes on a
# terminal of their own (bench/session_bench.cpp: each program run paired with
# a printf of the same screen right after it, the programs taking turns, the
# times to the last byte of the complete frame) and the in-process benchmarks
# (Google Benchmark; their rows say so where libbenchmark-dev is missing). The
# last column is the figure to keep or beat, from before the frames were whole
# and before forkplus searched as you type.
#
# Usage: bench/run.sh [BUILD_FOLDER]   (default: build-bench, a Release build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
"$root/scripts/setup_packages.sh" run bench

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFORKWISE_BENCH=ON -DFORKWISE_TESTS=OFF >/dev/null
cmake --build "$build" >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/forkwise-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$root/data/FORKBASE" "$work/FORKBASE"

declare -A earlier=(
  ["launch to the title screen"]="5.6 ms"
  ["peak memory"]="4.6 MB"
  ["CPU while waiting 5 s"]="0 ms"
  ["bytes to the main menu"]="11 KB"
  ["menu move bytes"]="81 B"
  ["first screen writes"]="57 calls"
  ["menu move writes"]="3 calls"
  ["forkplus start / forkwise launch"]="4 x"
  ["forkplan start / forkwise launch"]="< 2 x"
  ["forkplan start with readings / forkwise launch"]="< 2 x"
  ["forkplan start / forkwise launch, ten years"]="< 1.5 x"
  ["forkplan next day bytes"]="< 2048 B"
  ["forkplan next day writes"]="1 call"
  ["forkplus --search brown rice / grep"]="4.7 x"
)

rows=()
while IFS='|' read -r name value unit; do
  rows+=("$name|$value|$unit")
done < <("$build/bench/session_bench" "$build/forkwise" "$build/forkplus" "$work" 7)
plan_work=$(mktemp -d "${TMPDIR:-/tmp}/forkplan-bench.XXXXXX")
cp "$root/data/FORKBASE" "$plan_work/FORKBASE"
while IFS='|' read -r name value unit; do
  rows+=("$name|$value|$unit")
done < <("$build/bench/plan_bench" "$build/forkwise" "$build/forkplan" "$plan_work" 5)
rm -rf "$plan_work"
while IFS='|' read -r name value unit; do
  rows+=("$name|$value|$unit")
done < <("$build/bench/search_bench" "$build/forkplus" "$root/data/usda_foods.tsv" 41)

# in_process PROGRAM BENCHMARK LABEL [PER]: one Google Benchmark's time per
# run, divided by PER (a run of several keys, say).
in_process() {
  local program=$build/bench/$1 line per=${4:-1}
  if [ ! -x "$program" ]; then
    rows+=("$3|n/a|(no libbenchmark-dev)")
    return
  fi
  line=$("$program" --benchmark_filter="^$2\$" --benchmark_format=csv 2>/dev/null | tail -1)
  rows+=("$3|$(awk -v t="$(cut -d, -f3 <<<"$line")" -v n="$per" 'BEGIN { printf "%.6g", t / n }')|$(cut -d, -f5 <<<"$line" | tr -d '"')")
}
in_process fooddb_bench BM_LoadFoodTable "load of 1199 records"
in_process fooddb_bench BM_LookupWithSuggestions "lookup with suggestions"
in_process nutrition_bench BM_MealOf50Foods "a 50-food meal through the arithmetic"
in_process usda_foods_bench BM_LoadUsdaFoods "forkplus load of 8855 USDA foods"
in_process usda_foods_bench BM_SearchEachKeyTyped "forkplus search at a key typed"
in_process usda_foods_bench BM_SearchOneLetter "forkplus search of one letter"
in_process usda_foods_bench BM_SearchScreenPerKey "forkplus key searched and drawn" 11

model=$(awk -F': *' '/^model name/ { print $2; exit }' /proc/cpuinfo)
echo "forkwise benchmarks on ${model:-an unknown CPU}, $(nproc) cores, Linux $(uname -r), load $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-40s %12s %-8s %s\n' "figure" "value" "unit" "earlier"
for row in "${rows[@]}"; do
  IFS='|' read -r name value unit <<<"$row"
  printf '%-40s %12s %-8s %s\n' "$name" "$value" "$unit" "${earlier[$name]:-}"
done
"$root/bench/forkprint.sh" "$build/forkprint"
