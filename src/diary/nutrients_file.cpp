/*
 * Loads and changes the person's own nutrients file and loads the table shipped with the program.
 * Both are parsed by parse_nutrients, and read_nutrient_tables puts them side by side for lookups.
 * Trouble with the own file is reported, while trouble with the shipped one just leaves that table
 * empty.
 */
#include "diary/nutrients_file.h"

#include "platform/data_files.h"

namespace forkwise {

NutrientsFile::NutrientsFile(std::string path, FileSystem* files) : file_(std::move(path), files) {}

std::optional<NutrientsTable> NutrientsFile::read(std::string* error) {
  const TextRead read = file_.read();
  // A file not there yet is an empty table and no error; nothing is returned only when reading or
  // parsing fails.
  if (read.status == TextRead::Status::kMissing) return NutrientsTable{};
  if (read.status == TextRead::Status::kFailed) {
    if (error) *error = read.message;
    return std::nullopt;
  }
  std::string why;
  std::optional<NutrientsTable> table = parse_nutrients(read.text, &why);
  if (!table && error) *error = file_.name() + ": " + why;
  return table;
}

TextWrite NutrientsFile::change(const std::function<void(NutrientsTable&)>& change) {
  const TextRead read = file_.read();
  if (read.status == TextRead::Status::kFailed) return {false, read.message};
  NutrientsTable table;
  if (read.status == TextRead::Status::kRead) {
    std::string why;
    std::optional<NutrientsTable> parsed = parse_nutrients(read.text, &why);
    // A file that does not read is never written over: the person may mend it.
    if (!parsed) return {false, file_.name() + ": " + why};
    table = std::move(*parsed);
  }
  // Runs only on a table that is fully read, or on an empty one when the file is missing.
  change(table);
  const std::string text = nutrients_text(table);
  // replace gets the text the change began from as well as the new one, so read.text must stay as
  // it was read.
  return read.status == TextRead::Status::kMissing ? file_.create(text) : file_.replace(read.text, text);
}

NutrientsTable shipped_nutrients(const std::string& program_folder) {
  const std::string path = find_data_file(kNutrientsFileName, program_folder);
  if (path.empty()) return {};
  const std::optional<std::string> text = read_data_file(path, nullptr);
  if (!text) return {};
  return parse_nutrients(*text, nullptr).value_or(NutrientsTable{});
}

ExtraNutrients NutrientTables::of(std::string_view name, std::string_view unit) const {
  Food food;
  // Blanks at the end are dropped. For a name of blanks alone the search gives npos, and adding 1
  // wraps to 0, so the name is empty.
  food.name = name.substr(0, name.find_last_not_of(' ') + 1);
  food.unit = unit;
  return of(food);
}

NutrientTables read_nutrient_tables(NutrientsFile& own, const std::string& program_folder,
                                    std::string* error) {
  NutrientTables tables;
  // A failed read still gives usable tables with an empty own one; the caller learns of it only
  // through error.
  tables.own = own.read(error).value_or(NutrientsTable{});
  tables.shipped = shipped_nutrients(program_folder);
  return tables;
}

}  // namespace forkwise
