// forkwise: the main program.
#include <memory>

#include "fooddb/food_base_name.h"
#include "fooddb/food_file.h"
#include "fooddb/shipped_food_base.h"
#include "platform/platform.h"
#include "platform/program_folder.h"
#include "shell/start_up.h"
#include "text/command_line.h"

namespace {

// Answers --help and --version, or else takes the terminal and runs the main program on the
// FORKBASE of the current folder. main builds the platform and the food file first and keeps both
// as locals, so they outlive the run.
constexpr forkwise::ProgramHelp kHelp{"forkwise", R"(
Diet planning for diabetics on an 80 x 25 colour text screen: look up a food
with its diabetic exchanges, evaluate a meal or a recipe divided into
servings, print reports, and append foods of your own.

It works on FORKBASE, the food database in the current folder. The first
start in a folder without one puts a copy of the shipped database there.
Printed reports are appended to the file FORKPRN in the current folder.

Options:
  --help       show this help and end
  --version    show the version and end

Environment:
  FORKWISE_PRINTER  where reports go instead of FORKPRN: a device or file
                    path, or "|command", run once per report with the report
                    on its standard input (for example "|lp -o raw")

The help program is forkinfo; see forkwise(1) and forkinfo(1).
)"};

}  // namespace

int main(int argc, char** argv) {
  if (const auto done = forkwise::answer_command_line(argc, argv, kHelp)) return *done;
  // The printer must never write into the food database.
  forkwise::Platform platform = forkwise::real_platform("forkwise", {forkwise::kFoodBaseName});
  // The second argument gives the shipped database, the source of the copy that a folder without
  // FORKBASE gets.
  const std::unique_ptr<forkwise::FoodFile> food_base = forkwise::make_food_file(
      forkwise::kFoodBaseName, forkwise::shipped_food_base(forkwise::program_folder()));
  // Capturing by reference works because run_in_terminal returns its exit code only after the
  // dialogue is over, while food_base is still in scope.
  return forkwise::run_in_terminal(platform, [&food_base](forkwise::Console& console) {
    return forkwise::run_main_program(console, *food_base);
  });
}
