// The person's FORKNUTR through its file, over any bytes it can hold: a file
// that does not read is never written over, and one that reads is changed
// as it stands, so that the food taken out is gone, every other stays as it
// was and a change of nothing writes a file that reads as the same table.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fooddb/extra_nutrients.h"
#include "fooddb/nutrients_file.h"
#include "fuzz_check.h"
#include "support/memory_files.h"

namespace {

using forkwise::fuzz::check;

bool same_foods(const forkwise::NutrientsTable& a, const forkwise::NutrientsTable& b) {
  if (a.foods.size() != b.foods.size()) return false;
  for (std::size_t i = 0; i < a.foods.size(); ++i) {
    if (a.foods[i].name != b.foods[i].name || a.foods[i].unit != b.foods[i].unit ||
        !(a.foods[i].values == b.foods[i].values))
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace forkwise;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  testing::MemoryFileSystem files;
  files.put("FORKNUTR", bytes);
  NutrientsFile file("FORKNUTR", &files);
  std::string error;
  const std::optional<NutrientsTable> table = file.read(&error);
  if (!table) {
    check(!error.empty(), "a refusal without a reason");
    check(!file.change([](NutrientsTable&) {}).ok, "a file that does not read is written over");
    check(files.contents("FORKNUTR") == bytes, "a file that does not read is changed");
    return 0;
  }
  const NutrientsFile::Written same = file.change([](NutrientsTable&) {});
  check(same.ok, "a change of nothing fails");
  const std::optional<NutrientsTable> again = file.read(&error);
  check(again && same_foods(*again, *table), "a change of nothing reads as another table");
  if (table->foods.empty()) return 0;
  const std::string gone = table->foods.front().name;
  check(file.change([&](NutrientsTable& held) { held.remove(gone); }).ok, "a food cannot be taken out");
  const std::optional<NutrientsTable> less = file.read(&error);
  NutrientsTable expected = *table;
  expected.remove(gone);
  check(less && same_foods(*less, expected) && less->find(gone) == nullptr, "not the food taken out alone");
  return 0;
}
