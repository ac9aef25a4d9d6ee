// forkedit: changes or deletes any food of FORKBASE.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "edit/edit_program.h"
#include "fooddb/food_base_name.h"
#include "fooddb/food_file.h"
#include "fooddb/nutrients_file.h"
#include "fooddb/tool_database.h"
#include "platform/companion_main.h"
#include "platform/program_folder.h"

namespace {

// Reads the whole of FORKBASE, wraps its bytes in an editable database and hands that to the edit
// screen. run_companion is given start, which returns either a ToolFault or a function that runs
// the screen on a Console. The database, its file and the two sources of nutrients live in shared
// pointers, so they last as long as that function does.
constexpr forkwise::ProgramHelp kHelp{"forkedit", R"(
Changes or deletes any food of FORKBASE, the food database in the current
folder. The foods are listed as forklist lists them; Enter changes the
highlighted food field by field under the rules of APPEND, D deletes it, and
W writes every change: a whole new FORKBASE is written beside the old one,
flushed to disk and put in its place, and the old one is kept as FORKBASE.BAK.
Nothing is written while another program is writing FORKBASE. A food renamed
keeps its fibre, sugars, saturated fat, sodium, potassium and cholesterol
(FORKNUTR beside FORKBASE); one given another unit has them not known.

On the screen: the cursor keys, PgUp, PgDn, Home and End page through the
list; 0 to 7 show one food group (0 all of them); S finds the first name with
a given start; Esc ends, asking first when changes are not written.

Options:
  --help       show this help and end
  --version    show the version and end

See forkedit(1).
)"};

forkwise::ToolStart start(std::string_view) {
  const std::shared_ptr<forkwise::FoodFile> file = forkwise::make_food_file();
  std::string error;
  // An empty result means the read failed, and error then holds the reason that is returned as the
  // fault.
  std::optional<forkwise::ToolDatabase> read = forkwise::read_tool_database(*file, &error);
  if (!read) return forkwise::ToolFault{error};
  // Writing back only what the table holds would lose the rest.
  if (!read->complete()) {
    return forkwise::ToolFault{"FORKBASE holds more than the " +
                               std::to_string(forkwise::FoodTable::kCapacity) +
                               " foods it can edit; nothing was changed."};
  }
  // Takes the raw bytes rather than the parsed table, and moves them out, so read must not be used
  // for its bytes after this.
  const auto database = std::make_shared<forkwise::EditedDatabase>(std::move(read->bytes));
  const auto nutrients = std::make_shared<forkwise::NutrientsFile>();
  const auto shipped =
      std::make_shared<forkwise::NutrientsTable>(forkwise::shipped_nutrients(forkwise::program_folder()));
  // Captures by value: the function shares ownership, so the references passed to run_forkedit
  // stay valid after start has returned.
  return [database, file, nutrients, shipped](forkwise::Console& console) {
    return forkwise::run_forkedit(console, *database, *file, *nutrients, *shipped);
  };
}

}  // namespace

int main(int argc, char** argv) {
  // The printer must never write into the food database.
  return forkwise::run_companion(argc, argv, {kHelp, {}, {forkwise::kFoodBaseName}, start});
}
