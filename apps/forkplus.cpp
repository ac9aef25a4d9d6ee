// forkplus: adds foods to FORKBASE from the USDA food data, a few letters,
// a food, a measure and a key away.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/data_files.h"
#include "console/platform.h"
#include "dbtools/plus_program.h"
#include "dbtools/usda_foods.h"
#include "fooddb/food_file.h"

namespace {

constexpr std::string_view kFoodsFile = "usda_foods.tsv";
constexpr std::string_view kUsage =
    "Usage: forkplus [--foods FILE]\n"
    "Adds foods to FORKBASE in the current folder from the USDA food data:\n"
    "type a few letters, pick a food and a measure, check the entry, write it.\n"
    "\n"
    "  --foods FILE  the USDA foods to offer (default: usda_foods.tsv of the\n"
    "                installed data, share/forkwise)\n"
    "  --help        this text\n"
    "  --version     the version\n";

int fail(const std::string& message) {
  std::fprintf(stderr, "forkplus: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string foods_path;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      std::fputs(kUsage.data(), stdout);
      return 0;
    }
    if (arg == "--version") {
      std::printf("forkplus %s\n", FORKWISE_VERSION);
      return 0;
    }
    if (arg == "--foods" && i + 1 < argc) {
      foods_path = argv[++i];
      continue;
    }
    return fail("unknown argument '" + std::string(arg) + "' (see forkplus --help)");
  }
  if (foods_path.empty()) foods_path = forkwise::find_data_file(kFoodsFile);
  if (foods_path.empty()) return fail("the USDA foods (" + std::string(kFoodsFile) + ") are not installed");

  // Read before the terminal is taken, so a fault is said on the shell's screen.
  std::string error;
  const std::optional<std::string> text = forkwise::read_data_file(foods_path, &error);
  std::optional<forkwise::UsdaFoods> foods;
  if (text) foods = forkwise::parse_usda_foods(*text, &error);
  if (!foods) return fail(foods_path + ": " + error);

  // The printer must never write into the food database.
  forkwise::Platform platform = forkwise::real_platform({"FORKBASE"});
  const std::unique_ptr<forkwise::FoodFile> food_base = forkwise::make_food_file();
  return forkwise::run_in_terminal(platform, [&](forkwise::Console& console) {
    return forkwise::run_forkplus(console, *food_base, *foods);
  });
}
