// forkwise: the main program.
#include <memory>

#include "console/platform.h"
#include "fooddb/food_file.h"
#include "shell/start_up.h"

int main() {
  // The printer must never write into the food database.
  forkwise::Platform platform = forkwise::real_platform({"FORKBASE"});
  const std::unique_ptr<forkwise::FoodFile> food_base = forkwise::make_food_file();
  return forkwise::run_in_terminal(platform, [&food_base](forkwise::Console& console) {
    return forkwise::run_main_program(console, *food_base);
  });
}
