// forkplus: adds foods to FORKBASE from the USDA food data, a few letters,
// a food, a measure and a key away.
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fooddb/food_base_name.h"
#include "fooddb/food_file.h"
#include "fooddb/nutrients_file.h"
#include "platform/companion_main.h"
#include "platform/data_files.h"
#include "platform/program_folder.h"
#include "plus/plus_foods.h"
#include "plus/plus_program.h"
#include "plus/usda_foods.h"
#include "plus/usda_search.h"

namespace {

constexpr std::string_view kFoodsFile = "usda_foods.tsv";
constexpr std::string_view kSearchOption = "--search";

constexpr forkwise::ProgramHelp kHelp{"forkplus", R"(
Adds foods to FORKBASE, the food database in the current folder, from the
USDA food data the shipped database is built from: type a few letters of each
word of a food's name, pick the food and a household measure, check the
values, exchanges, name, unit and group of one unit, and write it as APPEND
of forkwise writes it. Its fibre, sugars, saturated fat, sodium, potassium
and cholesterol for that unit go to FORKNUTR beside FORKBASE.

Options:
  --search WORDS  print the foods the search words find, the likeliest
                  first, one a line: the USDA number, a tab, the
                  description; exit code 1 when none is found
  --help          show this help and end
  --version       show the version and end

The USDA foods are share/forkwise/usda_foods.tsv beside the installed
programs. See forkplus(1) and forkwise(1).
)",
                                      "--search WORDS | --help | --version"};

// forkplus --search WORDS: the foods found, one a line, for scripts. It
// needs no FORKBASE and never takes the terminal; of the USDA foods it reads
// only those the words may find.
int print_search(int argc, const char* const* argv) {
  std::string words;
  for (int i = 2; i < argc; ++i) (words += ' ') += argv[i];
  if (words.find_first_not_of(' ') == std::string::npos) {
    std::cerr << kHelp.name << ": " << kSearchOption << " needs the words to look for\n"
              << "usage: " << kHelp.name << " [" << kHelp.options << "]\n";
    return 2;
  }
  const std::string foods_path = forkwise::find_data_file(kFoodsFile, forkwise::program_folder());
  std::string error = "the USDA foods (" + std::string(kFoodsFile) + ") are not installed";
  std::optional<forkwise::UsdaFoods> foods;
  if (!foods_path.empty()) {
    if (const std::optional<forkwise::MappedDataFile> file = forkwise::map_data_file(foods_path, &error)) {
      foods = forkwise::parse_usda_foods_for_search(file->text(), words, &error);
    }
    if (!foods) error = foods_path + ": " + error;
  }
  if (!foods) {
    std::cerr << kHelp.name << ": " << error << '\n';
    return 1;
  }
  const std::vector<int> found = forkwise::search_usda_foods(*foods, words);
  for (const int index : found) {
    const forkwise::UsdaFood& food = foods->foods[static_cast<std::size_t>(index)];
    std::cout << food.number << '\t' << food.description << '\n';
  }
  std::cout.flush();
  if (!std::cout) {
    std::cerr << kHelp.name << ": the foods found cannot be written\n";
    return 1;
  }
  return found.empty() ? 1 : 0;
}

// The foods' file is opened (mapped) before the terminal is taken, so one
// that cannot be read is said on the shell's screen; its bytes are read and
// parsed once the first screen is shown, which so comes at once. A file
// that does not parse ends the dialogue, and what is wrong with it is said
// after the terminal is given back.
struct FoodsFault {
  std::string message;
};

forkwise::ToolStart start(const std::shared_ptr<FoodsFault>& fault) {
  const std::string foods_path = forkwise::find_data_file(kFoodsFile, forkwise::program_folder());
  if (foods_path.empty()) {
    return forkwise::ToolFault{"the USDA foods (" + std::string(kFoodsFile) + ") are not installed"};
  }
  std::string error;
  std::optional<forkwise::MappedDataFile> file = forkwise::map_data_file(foods_path, &error);
  if (!file) return forkwise::ToolFault{error};  // which names the path

  // Like the other companion tools it works on the FORKBASE that is there:
  // one missing or unreadable is said before the screen is taken.
  if (!forkwise::make_food_file()->read_existing(0, &error, forkwise::WhenMissing::kCannotOpen))
    return forkwise::ToolFault{error};

  const auto foods = std::make_shared<forkwise::PlusFoods>(
      [mapped = std::make_shared<std::optional<forkwise::MappedDataFile>>(std::move(file))](
          std::string* parse_error) {
        std::optional<forkwise::UsdaFoods> parsed =
            forkwise::parse_usda_foods((*mapped)->text(), parse_error);
        mapped->reset();  // the foods hold what they need of it
        return parsed;
      });
  const std::shared_ptr<forkwise::FoodFile> food_base = forkwise::make_food_file(forkwise::kFoodBaseName);
  const auto nutrients = std::make_shared<forkwise::NutrientsFile>();
  return [foods, food_base, nutrients, fault, foods_path](forkwise::Console& console) {
    const forkwise::Ending ending = forkwise::run_forkplus(console, *food_base, *nutrients, *foods);
    if (!foods->error().empty()) fault->message = foods_path + ": " + foods->error();
    return ending;
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && argv[1] == kSearchOption) return print_search(argc, argv);
  const auto fault = std::make_shared<FoodsFault>();
  // The printer must never write into the food database.
  const int code = forkwise::run_companion(
      argc, argv, {kHelp, {}, {forkwise::kFoodBaseName}, [&](std::string_view) { return start(fault); }});
  if (!fault->message.empty()) std::fprintf(stderr, "forkplus: %s\n", fault->message.c_str());
  return code;
}
