// forklist: the database, or one food group, on the screen, on paper or as CSV.
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fooddb/food_base_name.h"
#include "fooddb/food_file.h"
#include "fooddb/nutrients_file.h"
#include "fooddb/tool_database.h"
#include "list/list_csv.h"
#include "list/list_program.h"
#include "platform/companion_main.h"
#include "platform/program_folder.h"

namespace {

// Loads FORKBASE and either writes it as CSV and ends, or prepares the list screen. start does
// both: it returns an Exit after the CSV, a ToolFault when something cannot be read or written, or
// a function that runs the list on a Console. The two ways read the file differently, since the
// CSV takes every record while the list takes a table of limited size.
constexpr std::string_view kCsvOption = "--csv";

constexpr forkwise::ProgramHelp kHelp{"forklist", R"(
Shows the foods of FORKBASE, the food database in the current folder, one a
row with its unit, group, calories, protein, carbohydrate and fat and the
exchanges of one unit. FORKBASE is only read, never created or changed.

On the screen: the cursor keys, PgUp, PgDn, Home and End page through the
list; 0 to 7 show one food group (0 all of them); S finds the first name with
a given start; P prints the foods shown; Esc ends.

Options:
  --csv        write every food as CSV on standard output instead, with
               its fibre, sugars, saturated fat, sodium, potassium and
               cholesterol where known (FORKNUTR)
  --help       show this help and end
  --version    show the version and end

Environment:
  FORKWISE_PRINTER  where the printed list goes instead of FORKPRN, as for
                    forkwise

See forklist(1).
)",
                                      "--csv | --help | --version"};

forkwise::ToolStart start(std::string_view option) {
  const auto file = forkwise::make_food_file();
  std::string error;
  if (option == kCsvOption) {
    // Every record of the file, not only those the list's table holds.
    const std::optional<forkwise::FoodTable> foods = forkwise::read_every_food(*file, &error);
    if (!foods) return forkwise::ToolFault{error};
    // Only the CSV reads the further nutrients: the list does not show them.
    forkwise::NutrientsFile own;
    const forkwise::NutrientTables nutrients =
        forkwise::read_nutrient_tables(own, forkwise::program_folder(), &error);
    // The tables are returned either way, so the text in error is what tells a fault; nothing has
    // been written yet, so no partial CSV goes out.
    if (!error.empty()) return forkwise::ToolFault{error};
    forkwise::write_food_csv(std::cout, *foods, nutrients);
    std::cout.flush();
    // Tested only after the flush, because a full disk or closed pipe may not show until the
    // buffered bytes go out.
    if (!std::cout) return forkwise::ToolFault{"the CSV could not be written."};
    return forkwise::Exit{0};
  }
  auto read = forkwise::read_tool_database(*file, &error);
  if (!read) return forkwise::ToolFault{error};
  const auto database = std::make_shared<const forkwise::ToolDatabase>(std::move(*read));
  // Tells the list screen when the table could not take every record; an empty note means the list
  // is whole.
  const std::string note =
      database->complete()
          ? std::string()
          : "FORKBASE HOLDS MORE FOODS THAN THE " + std::to_string(database->table.food_count()) + " LISTED.";
  // Sharing the database keeps database->table alive for as long as the screen uses it.
  return [database, note](forkwise::Console& console) {
    return forkwise::run_forklist(console, database->table, note);
  };
}

}  // namespace

int main(int argc, char** argv) {
  // The printer must never write into the food database.
  return forkwise::run_companion(argc, argv, {kHelp, kCsvOption, {forkwise::kFoodBaseName}, start});
}
