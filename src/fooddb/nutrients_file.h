// The further nutrients' files (see extra_nutrients.h): the person's own
// FORKNUTR beside FORKBASE, written through the durable-file step as
// FORKBASE is (a whole new file put in the place of the old one, kept as
// FORKNUTR.BAK, refused when the file changed since it was read), and the
// shipped foods' one that comes with the programs. Only what shows or keeps
// these nutrients reads them.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fooddb/extra_nutrients.h"
#include "platform/file_system.h"

namespace forkwise {

class NutrientsFile {
 public:
  // `path` in the current folder (or elsewhere, for tests), through the
  // given file system (the real one when null).
  explicit NutrientsFile(std::string path = kNutrientsFileName, FileSystem* files = nullptr);

  // The person's table: empty where there is no file yet; nothing, with the
  // reason, when it cannot be read.
  std::optional<NutrientsTable> read(std::string* error);

  struct Written {
    bool ok = false;
    std::string message;  // why not; or what could not be made sure of
  };
  // Changes the table as it stands in the file now and writes it whole (or
  // makes the file). A failure leaves the file as it was and says why; a
  // file that does not read is never written over.
  Written change(const std::function<void(NutrientsTable&)>& change);

 private:
  std::string path_;
  std::shared_ptr<FileSystem> own_files_;
  FileSystem* files_;
};

// The shipped foods' table for a program in `program_folder`; empty where
// it is not installed or does not read (its foods are then not known).
NutrientsTable shipped_nutrients(const std::string& program_folder);

// The person's and the shipped tables, as a food takes its nutrients from them.
struct NutrientTables {
  NutrientsTable own;
  NutrientsTable shipped;

  ExtraNutrients of(const Food& food) const { return extra_nutrients_of(food, own, shipped); }
  // The same by a name and unit of the food list (padded or not).
  ExtraNutrients of(std::string_view name, std::string_view unit) const;
};

// Both, for a program in `program_folder`; a person's file that cannot be
// read counts as empty, with the reason in `error`.
NutrientTables read_nutrient_tables(NutrientsFile& own, const std::string& program_folder,
                                    std::string* error);

}  // namespace forkwise
