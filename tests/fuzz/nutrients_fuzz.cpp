// Fuzzes the reader of the further nutrients' file (FORKNUTR) with any file
// contents: it must never crash, a refusal says why, and a table it takes
// is written back as a file that reads as the same table, each of its values
// a number every reader takes or not known.
//
// Built with the other fuzz targets (CI does it):
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DFORKWISE_TESTS=OFF -DFORKWISE_FUZZ=ON
//   cmake --build build-fuzz --target nutrients_fuzz
//   build-fuzz/tests/fuzz/nutrients_fuzz -max_total_time=60 -max_len=4000

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fooddb/extra_nutrients.h"
#include "fuzz_check.h"

namespace {

using forkwise::fuzz::check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace forkwise;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto table = parse_nutrients(text, &error);
  if (!table) {
    check(!error.empty(), "a refusal without a reason");
    return 0;
  }
  for (const FoodNutrients& food : table->foods) {
    check(!food.name.empty() && !food.unit.empty(), "a food without a name or a unit");
    for (std::size_t i = 0; i < kExtraNutrientCount; ++i) {
      check(is_nutrient_text(food.values.texts[i]), "a value no reader takes");
      if (food.values.known(i)) check(food.values.value(i) >= 0, "a value below 0");
    }
  }
  const auto again = parse_nutrients(nutrients_text(*table), &error);
  check(again.has_value(), "a table written does not read back");
  check(again->foods.size() == table->foods.size(), "a table written reads back another size");
  for (std::size_t i = 0; i < table->foods.size(); ++i) {
    check(again->foods[i].name == table->foods[i].name && again->foods[i].unit == table->foods[i].unit &&
              again->foods[i].values == table->foods[i].values,
          "a food written reads back otherwise");
  }
  return 0;
}
