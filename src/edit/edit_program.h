// forkedit: change or delete any food of FORKBASE. The changes are made in
// memory and written, when the user says so, as a whole new file that takes
// the place of the old one, which is kept as FORKBASE.BAK.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "fooddb/food_file.h"
#include "fooddb/food_table.h"
#include "fooddb/nutrients_file.h"
#include "platform/console.h"
#include "platform/program.h"

namespace forkwise {

// The foods being edited and the file they came from. Each food of the
// table is written back as its record: as stored, so a food not changed
// keeps its bytes to the last one, or as changed. A food and its record
// change together, and only here.
// A food as it was and as it is now (nothing when deleted), for what the
// file of further nutrients keeps of it.
struct FoodChange {
  Food before;
  std::optional<Food> after;
};

class EditedDatabase {
 public:
  EditedDatabase() = default;
  // The foods of a file's bytes, every record whole (the last perhaps in
  // part, filled up with blanks), nothing changed yet.
  explicit EditedDatabase(std::string bytes);

  const FoodTable& table() const { return table_; }
  // The record food `food` (its place in the table) is written back as.
  const std::string& record(int food) const { return records_[static_cast<std::size_t>(food)]; }
  // The file's bytes as read, or as last written.
  const std::string& loaded() const { return loaded_; }
  // Changes and deletions not written yet.
  int pending() const { return pending_; }
  // The same, in the order they were made.
  const std::vector<FoodChange>& changes() const { return changes_; }

  void change(int food, std::string record);
  void remove(int food);
  // The bytes of the foods as a file: every record whole, in table order.
  std::string file() const;

 private:
  FoodTable table_;
  std::vector<std::string> records_;
  std::string loaded_;
  int pending_ = 0;
  std::vector<FoodChange> changes_;
};

// What the person's file of further nutrients keeps of the foods changed:
// a food renamed takes its nutrients to its new name, one deleted leaves
// them, one of another unit knows none for it (its old ones were of the old
// unit); one that keeps its name and unit keeps them as they are. A name
// left that the shipped foods know is kept as knowing nothing, so that a
// food appended under it later never takes a shipped food's values. The
// names of the foods whose known nutrients were so lost go to `not_known`.
void keep_nutrients(NutrientsTable& own, const NutrientsTable& shipped,
                    const std::vector<FoodChange>& changes, std::vector<std::string>& not_known);

// The list of forklist with its keys for paging, groups and the search;
// Enter changes the highlighted food, D deletes it, W writes every change,
// Esc ends (asking first when changes are not written). The person's file
// of further nutrients follows the foods written (see keep_nutrients), over
// the shipped foods' ones.
Ending run_forkedit(Console& console, EditedDatabase& database, FoodFile& file, NutrientsFile& nutrients,
                    const NutrientsTable& shipped);

}  // namespace forkwise
