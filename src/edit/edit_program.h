// forkedit: change or delete any food of FORKBASE. The changes are made in
// memory and written, when the user says so, as a whole new file that takes
// the place of the old one, which is kept as FORKBASE.BAK.
#pragma once

#include <string>
#include <vector>

#include "fooddb/food_file.h"
#include "fooddb/food_table.h"
#include "platform/console.h"
#include "platform/program.h"

namespace forkwise {

// The foods being edited and the file they came from.
struct EditedDatabase {
  FoodTable table;
  // The record each food of the table is written back as: as stored, so a
  // food not changed keeps its bytes to the last one, or as changed.
  std::vector<std::string> records;
  std::string loaded;  // the file's bytes as read, or as last written
  int pending = 0;     // changes and deletions not written yet
};

// The foods of a file's bytes, every record whole (the last perhaps in
// part, filled up with blanks), nothing changed yet.
EditedDatabase edited_database(std::string bytes);

// The list of forklist with its keys for paging, groups and the search;
// Enter changes the highlighted food, D deletes it, W writes every change,
// Esc ends (asking first when changes are not written).
Ending run_forkedit(Console& console, EditedDatabase& database, FoodFile& file);

// The bytes of the foods as a file: every record whole, in table order.
std::string file_of_records(const std::vector<std::string>& records);

}  // namespace forkwise
