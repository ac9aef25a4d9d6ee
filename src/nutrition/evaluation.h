// A meal or a recipe being evaluated: its foods, the names not found, and for
// a recipe its servings. Its totals are worked out from its foods (totals.h).
#pragma once

#include <string>
#include <vector>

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

struct Evaluation {
  WorkFile work_file;
  NotFoundList not_found;
  EvaluationMode mode = EvaluationMode::kMeal;
  float servings = 1;
  bool servings_known = false;  // asked, and confirmed by a report
};

}  // namespace forkwise
