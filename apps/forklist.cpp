// forklist: the database, or one food group, on the screen, on paper or as CSV.
#include <iostream>
#include <string>
#include <string_view>

#include "console/platform.h"
#include "dbtools/list_csv.h"
#include "dbtools/list_program.h"
#include "dbtools/tool_database.h"
#include "fooddb/whole_food_file.h"

namespace {

constexpr std::string_view kUsage = "usage: forklist [--csv | --help | --version]\n";
constexpr std::string_view kHelp =
    "Shows the foods of FORKBASE in the current folder, one a row with unit, group,\n"
    "calories, protein, carbohydrate, fat and the exchanges of one unit.\n"
    "\n"
    "  --csv      write the foods as CSV on standard output instead\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "\n"
    "On the screen: cursor keys, PgUp, PgDn, Home and End page through the list;\n"
    "0 to 7 show one food group (0 all of them); S finds the first name with a\n"
    "given start; P prints the foods shown; Esc ends.\n";

}  // namespace

int main(int argc, char** argv) {
  const std::string_view option = argc > 1 ? argv[1] : "";
  if (argc > 2 || (argc == 2 && option != "--csv" && option != "--help" && option != "--version")) {
    std::cerr << kUsage;
    return 2;
  }
  if (option == "--help") {
    std::cout << kUsage << '\n' << kHelp;
    return 0;
  }
  if (option == "--version") {
    std::cout << "forklist " << FORKWISE_VERSION << '\n';
    return 0;
  }

  const auto file = forkwise::make_whole_food_file();
  std::string error;
  const auto database = forkwise::read_tool_database(*file, &error);
  if (!database) {
    std::cerr << "forklist: " << error << '\n';
    return 1;
  }
  const int count = database->table.food_count();
  if (!database->complete()) {
    std::cerr << "forklist: FORKBASE holds more foods than the " << count << " listed.\n";
  }
  if (option == "--csv") {
    forkwise::write_food_csv(std::cout, database->table);
    std::cout.flush();
    if (!std::cout) {
      std::cerr << "forklist: the CSV could not be written.\n";
      return 1;
    }
    return 0;
  }
  // The printer must never write into the food database.
  forkwise::Platform platform = forkwise::real_platform({"FORKBASE"});
  return forkwise::run_in_terminal(platform, [&database](forkwise::Console& console) {
    return forkwise::run_forklist(console, database->table);
  });
}
