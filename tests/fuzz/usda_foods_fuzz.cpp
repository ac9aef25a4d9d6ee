// Fuzzes forkplus's USDA food list reader with any file contents: it must
// never crash, and a list it takes must hold only what forkplus can use (a
// value of every food fits its range, every measure weighs something), so
// the values of any measure and the proposals for it can be made.
//
// Built with the other fuzz targets (CI does it):
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DFORKWISE_TESTS=OFF -DFORKWISE_FUZZ=ON
//   cmake --build build-fuzz --target usda_foods_fuzz
//   build-fuzz/tests/fuzz/usda_foods_fuzz -max_total_time=60 -max_len=4000

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fooddb/append_rules.h"
#include "fuzz_check.h"
#include "plus/plus_proposal.h"
#include "plus/usda_foods.h"
#include "plus/usda_search.h"
#include "plus/usda_unit_values.h"

namespace {

using forkwise::fuzz::check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace forkwise;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto foods = parse_usda_foods(text, &error);
  if (!foods) {
    check(!error.empty(), "a refusal without a reason");
    return 0;
  }
  for (const UsdaFood& food : foods->foods) {
    check(!food.description.empty(), "a food without a description");
    check(refusal(kNameField, proposed_name(food.description)) == std::nullopt,
          "a proposed name breaks the rules");
    for (const UsdaMeasure& measure : offered_measures(food)) {
      check(measure.grams > 0 && measure.amount > 0, "a measure of nothing");
      check(refusal(kUnitField, proposed_unit(measure)) == std::nullopt, "a proposed unit breaks the rules");
      if (const auto values = unit_values(food, measure.grams)) {
        check(proposed_group(food, *values).size() == 1, "a proposed group is not one digit");
        const ExtraNutrients extras = unit_extras(food, measure.grams);
        for (const std::string& value : extras.texts)
          check(is_nutrient_text(value), "a further nutrient no reader takes");
      }
    }
  }
  search_usda_foods(*foods, text.substr(0, 40));
  return 0;
}
