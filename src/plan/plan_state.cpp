#include "plan/plan_state.h"

#include <algorithm>
#include <cstdint>

#include "fooddb/food_file.h"
#include "fooddb/tool_database.h"

namespace forkwise {

FoodTable read_food_table(const std::string& path, std::vector<std::string>& notes) {
  std::string error;
  std::optional<ToolDatabase> database = read_tool_database(*make_food_file(path), &error);
  if (!database) {
    notes.push_back("No foods to enter: " + error);
    return {};
  }
  return std::move(database->table);
}

bool read_plan_file(PlanState& state, TextFile& file, std::string* error) {
  const TextRead read = file.read();
  if (read.status == TextRead::Status::kFailed) {
    *error = read.message;
    return false;
  }
  state.plan_found = read.status == TextRead::Status::kRead;
  state.plan_loaded = read.text;
  PlanHistoryRead plans = read_plan_history(read.text);
  state.plans = std::move(plans.history);
  state.plan_errors = std::move(plans.errors);
  return true;
}

bool read_diary_file(PlanState& state, TextFile& file, std::string* error) {
  const TextRead read = file.read();
  if (read.status == TextRead::Status::kFailed) {
    *error = read.message;
    return false;
  }
  state.diary_loaded = read.text;
  state.diary = read_diary(read.text);
  for (const DiaryNote& note : state.diary.skipped) state.notes.push_back(note.text);
  return true;
}

void reread_diary(PlanState& state, TextFile& file) {
  std::string error;
  state.notes.clear();
  if (!read_diary_file(state, file, &error)) state.notes.push_back(error);
}

void note_foods_added(PlanState& state, std::size_t count) {
  state.notes.insert(state.notes.begin(),
                     count == 1 ? "1 food added." : std::to_string(count) + " foods added.");
}

}  // namespace forkwise
