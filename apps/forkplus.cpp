// forkplus: adds foods to FORKBASE from the USDA food data, a few letters,
// a food, a measure and a key away.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fooddb/food_base_name.h"
#include "fooddb/food_file.h"
#include "fooddb/whole_food_file.h"
#include "platform/companion_main.h"
#include "platform/data_files.h"
#include "platform/program_folder.h"
#include "plus/plus_program.h"
#include "plus/usda_foods.h"

namespace {

constexpr std::string_view kFoodsFile = "usda_foods.tsv";

constexpr forkwise::ProgramHelp kHelp{"forkplus", R"(
Adds foods to FORKBASE, the food database in the current folder, from the
USDA food data the shipped database is built from: type a few letters of each
word of a food's name, pick the food and a household measure, check the
values, exchanges, name, unit and group of one unit, and write it as APPEND
of forkwise writes it.

Options:
  --help       show this help and end
  --version    show the version and end

The USDA foods are share/forkwise/usda_foods.tsv beside the installed
programs. See forkplus(1) and forkwise(1).
)"};

forkwise::ToolStart start(std::string_view) {
  const std::string foods_path = forkwise::find_data_file(kFoodsFile, forkwise::program_folder());
  if (foods_path.empty()) {
    return forkwise::ToolFault{"the USDA foods (" + std::string(kFoodsFile) + ") are not installed"};
  }
  std::string error;
  const std::optional<std::string> text = forkwise::read_data_file(foods_path, &error);
  std::optional<forkwise::UsdaFoods> foods;
  if (text) foods = forkwise::parse_usda_foods(*text, &error);
  if (!foods) return forkwise::ToolFault{foods_path + ": " + error};

  // Like the other companion tools it works on the FORKBASE that is there:
  // one missing or unreadable is said before the screen is taken.
  if (!forkwise::make_whole_food_file()->read(0, &error)) return forkwise::ToolFault{error};

  const auto usda = std::make_shared<const forkwise::UsdaFoods>(std::move(*foods));
  const std::shared_ptr<forkwise::FoodFile> food_base = forkwise::make_food_file(forkwise::kFoodBaseName);
  return [usda, food_base](forkwise::Console& console) {
    return forkwise::run_forkplus(console, *food_base, *usda);
  };
}

}  // namespace

int main(int argc, char** argv) {
  // The printer must never write into the food database.
  return forkwise::run_companion(argc, argv, {kHelp, {}, {forkwise::kFoodBaseName}, start});
}
