/*
 * Reads and rewrites the person's own nutrients file and pairs its table with the shipped one for
 * looking up a food. A change runs read, parse, edit in memory, then a write of the whole text,
 * and hands over the bytes it read so the write can be checked against them. A missing file counts
 * as an empty table, but one that cannot be read or parsed ends the change before the caller's
 * function runs.
 */
#include "fooddb/nutrients_file.h"

#include <cerrno>

#include "platform/data_files.h"
#include "platform/durable_file.h"

namespace forkwise {

namespace {

std::string reason(const FileOutcome& outcome) {
  if (outcome.error == EISDIR) return "it is a folder, not a file";
  return outcome.why;
}

}  // namespace

// The members are initialised in the order the class declares them, so own_files_ must stay
// declared before files_, which takes its pointer. A file system passed in is not owned and must
// outlive this object.
NutrientsFile::NutrientsFile(std::string path, FileSystem* files)
    : path_(std::move(path)),
      own_files_(files != nullptr ? nullptr : make_posix_file_system()),
      files_(files != nullptr ? files : own_files_.get()) {}

std::optional<NutrientsTable> NutrientsFile::read(std::string* error) {
  const std::string name = base_name_of(path_);
  FileRead got = DurableFile(*files_, path_).read();
  if (got.outcome.status == FileOutcome::Status::kMissing) return NutrientsTable{};
  if (!got.outcome.ok()) {
    if (error) *error = name + " cannot be read: " + reason(got.outcome) + ".";
    return std::nullopt;
  }
  std::string why;
  std::optional<NutrientsTable> table = parse_nutrients(got.bytes, &why);
  if (!table && error) *error = name + ": " + why;
  return table;
}

NutrientsFile::Written NutrientsFile::change(const std::function<void(NutrientsTable&)>& change) {
  const std::string name = base_name_of(path_);
  DurableFile file(*files_, path_);
  const FileRead got = file.read();
  const bool missing = got.outcome.status == FileOutcome::Status::kMissing;
  if (!missing && !got.outcome.ok()) return {false, name + " cannot be read: " + reason(got.outcome) + "."};
  NutrientsTable table;
  if (!missing) {
    std::string why;
    std::optional<NutrientsTable> parsed = parse_nutrients(got.bytes, &why);
    // A file that does not read is never written over: the person may mend it.
    if (!parsed) return {false, name + ": " + why};
    table = std::move(*parsed);
  }
  change(table);
  const std::string text = nutrients_text(table);
  // Any change since it was read refuses the write: a line added meanwhile
  // kept behind the new file would name its food twice.
  const FileOutcome outcome =
      missing ? file.create(text) : file.replace(got.bytes, text, DurableFile::Since::kNothing);
  if (!outcome.ok()) return {false, name + " was not written: " + reason(outcome) + "."};
  // A note comes with a write that did take place, so ok stays true and the message is only a
  // warning.
  if (!outcome.note.empty()) return {true, name + " was written, but " + outcome.note + "."};
  return {true, {}};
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
  // For "EGG  " the last non-blank is at 2, so 3 characters are kept. A name of blanks only gives
  // npos, and npos + 1 wraps to 0, leaving it empty.
  food.name = name.substr(0, name.find_last_not_of(' ') + 1);
  food.unit = unit;
  return of(food);
}

NutrientTables read_nutrient_tables(NutrientsFile& own, const std::string& program_folder,
                                    std::string* error) {
  NutrientTables tables;
  tables.own = own.read(error).value_or(NutrientsTable{});
  tables.shipped = shipped_nutrients(program_folder);
  return tables;
}

}  // namespace forkwise
