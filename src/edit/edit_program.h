// forkedit: change or delete any food of FORKBASE. The changes are made in
// memory and written, when the user says so, as a whole new file that takes
// the place of the old one, which is kept as FORKBASE.BAK.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "fooddb/food_file.h"
#include "fooddb/food_table.h"
#include "platform/console.h"
#include "platform/program.h"

namespace forkwise {

// The foods being edited and the file they came from. Each food of the
// table is written back as its record: as stored, so a food not changed
// keeps its bytes to the last one, or as changed. A food and its record
// change together, and only here.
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

  void change(int food, std::string record);
  void remove(int food);
  // The bytes of the foods as a file: every record whole, in table order.
  std::string file() const;

 private:
  FoodTable table_;
  std::vector<std::string> records_;
  std::string loaded_;
  int pending_ = 0;
};

// The list of forklist with its keys for paging, groups and the search;
// Enter changes the highlighted food, D deletes it, W writes every change,
// Esc ends (asking first when changes are not written).
Ending run_forkedit(Console& console, EditedDatabase& database, FoodFile& file);

}  // namespace forkwise
