// Fuzzes the FORKBASE loader with any file contents: it must never crash,
// never read past its 1200 records, and keep every byte of each record it
// takes in. The lookup then runs over the loaded names.
//
// Built by the fuzz configuration (clang), then run from the repository root:
//   CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DFORKWISE_FUZZ=ON -DFORKWISE_TESTS=OFF
//   ninja -C build-fuzz load_food_table_fuzz
//   build-fuzz/tests/fuzz/load_food_table_fuzz -max_total_time=60 -max_len=50000

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fooddb/food_lookup.h"
#include "fuzz_check.h"
#include "screens/load_food_table.h"
#include "support/scripted.h"

namespace {

using forkwise::fuzz::check;

class FuzzedFoodFile : public forkwise::FoodFile {
 public:
  explicit FuzzedFoodFile(std::string_view bytes) : bytes_(bytes) {}
  std::optional<forkwise::FoodFileContents> read(std::uint64_t max_bytes, std::string*) override {
    check(max_bytes <= 1200u * 36u, "read beyond the table's room");
    return forkwise::FoodFileContents{bytes_.size(), std::string(bytes_.substr(0, max_bytes))};
  }
  std::optional<std::uint64_t> length(std::string*) override { return bytes_.size(); }
  forkwise::FoodFileResult append_record(std::string_view) override { return {false, "read only"}; }
  forkwise::ReplaceResult replace(std::string_view, std::string_view) override { return {}; }

 private:
  std::string_view bytes_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  forkwise::ScriptedConsole s;
  FuzzedFoodFile file(bytes);
  const forkwise::FoodTable table = forkwise::load_food_table(s.console, file);

  check(table.food_count() <= forkwise::FoodTable::kCapacity, "more foods than room");
  check(static_cast<std::size_t>(table.food_count()) <= (size + 35) / 36, "foods without bytes");
  for (std::size_t i = 0; i < table.foods.size(); ++i) {
    const forkwise::Food& food = table.foods[i];
    check(food.name.size() <= 15 && food.unit.size() == 5, "field widths");
    std::string record = std::string(bytes.substr(i * 36, 36));
    record.resize(36, ' ');
    check(food.shown_name() + food.unit == record.substr(0, 20), "name or unit changed");
  }

  const std::string lookup = forkwise::lookup_name(forkwise::lowercase_name(bytes.substr(0, 20)));
  if (const auto food = forkwise::find_food(table, lookup))
    check(table.foods[*food].shown_name() == lookup, "wrong match");
  for (const std::string& name : forkwise::similar_names(table, lookup)) {
    check(name.size() == 15 && name.compare(0, 2, lookup, 0, 2) == 0, "a suggestion not like the name");
  }
  return 0;
}
