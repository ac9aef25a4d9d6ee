// The main program's working state, owned by its run and passed to the screens.
#pragma once

#include <string>
#include <vector>

#include "fooddb/food_table.h"
#include "nutrition/work_entry.h"

namespace forkwise {

// Both lists keep every entry the user makes: nothing is lost past 50.
struct WorkFile {
  std::vector<WorkEntry> entries;
  int count() const { return static_cast<int>(entries.size()); }
};

struct NotFoundList {
  std::vector<std::string> names;  // lower-cased, padded to 15, in the order typed
  int count() const { return static_cast<int>(names.size()); }
};

enum class EvaluationMode { kMeal, kRecipe };  // "MEA", "REC"

struct Session {
  FoodTable food_table;
  WorkFile work_file;
  NotFoundList not_found;
  std::string picker_choice;
  EvaluationMode mode = EvaluationMode::kMeal;
  float servings = 1;
  bool servings_known = false;
};

}  // namespace forkwise
