/*
 * Loads the plan, the diary and the foods into PlanState and keeps them in step with their files.
 * Each load stores the file's stamp, and a stamp that differs later makes that file be read again.
 * The diary is kept as an index over its text, from which spans of days are read when wanted;
 * state.diary holds just the viewed day, and a read found stale leads to a fresh index. Changes of
 * the diary are remembered as one replaced stretch of text, which undo puts back after checking
 * that the text around it still fits.
 */
#include "plan/plan_state.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>

#include "fooddb/food_file.h"
#include "fooddb/tool_database.h"

namespace forkwise {

namespace {

// The reader holds a reference to the state, so it may not outlive it; the functions here make one
// for a single call.
DiarySpanReader diary_reader(const PlanState& state) {
  return
      [&state](std::uint64_t offset, std::size_t size) { return state.diary_file.spans.read(offset, size); };
}

// std::hash need only agree within one run of the program, which is enough for a check kept in
// PlanState.
std::size_t change_check(std::string_view text) { return std::hash<std::string_view>{}(text); }

}  // namespace

// A food file that cannot be read does not stop the program: the reason becomes a note and the
// table stays empty.
FoodTable read_food_table(const std::string& path, std::vector<std::string>& notes) {
  std::string error;
  std::optional<ToolDatabase> database = read_tool_database(*make_food_file(path), &error);
  if (!database) {
    notes.push_back("No foods to enter: " + error);
    return {};
  }
  return std::move(database->table);
}

// When the read fails, the plan held so far stays in use. The new stamp stays too, so the failure
// is not told again until the file changes.
bool read_plan_file(PlanState& state, TextFile& file, std::string* error) {
  // Taken before the read, so that a change made meanwhile is seen at the next key.
  state.plan_stamp = file.stamp();
  const TextRead read = file.read();
  if (read.status == TextRead::Status::kFailed) {
    *error = read.message;
    return false;
  }
  // A file that is not there is no failure: the function still returns true, with plan_found false
  // and a history made from what text the read gave.
  state.plan_found = read.status == TextRead::Status::kRead;
  state.plan_loaded = read.text;
  PlanHistoryRead plans = read_plan_history(read.text);
  state.plans = std::move(plans.history);
  state.plan_errors = std::move(plans.errors);
  return true;
}

namespace {

// Reads FORKDIARY into state.diary_file, from the index `from` says where
// that still fits; false with the reason when it cannot be read.
bool index_diary(PlanState& state, TextFile& file, IndexFrom from, std::string* error) {
  state.diary_stamp = file.stamp();
  // The diary held so far is handed in so that its index can be used again. It is replaced only
  // after a good read; a failed one leaves the old diary usable.
  IndexedDiary read = read_indexed_diary(file, from, &state.diary_file);
  if (read.status == TextRead::Status::kFailed) {
    *error = read.message;
    return false;
  }
  state.diary_file = std::move(read);
  state.diary_notes.clear();
  // The reader looks into state.diary_file, so this must follow the move above. Each note goes
  // into two lists: one to be shown, one by which reread_diary finds and removes it.
  for (const DiaryNote& note : state.diary_file.index.undated(diary_reader(state)).skipped) {
    state.notes.push_back(note.text);
    state.diary_notes.push_back(note.text);
  }
  // state.diary still holds the day from the old text, so callers must go on to read_viewed_day.
  state.diary_day.reset();
  return true;
}

void read_viewed_day(PlanState& state) {
  state.diary = diary_days(state, state.viewed, state.viewed);
  state.diary_day = state.viewed;
  for (const DiaryNote& note : state.diary.skipped) {
    state.notes.push_back(note.text);
    state.diary_notes.push_back(note.text);
  }
}

}  // namespace

bool read_diary_file(PlanState& state, TextFile& file, std::string* error) {
  // Tries the kept index first; only when the viewed day shows that it does not fit is the whole
  // file indexed.
  if (!index_diary(state, file, IndexFrom::kKept, error)) return false;
  read_viewed_day(state);
  if (state.diary.stale) {  // the kept index did not fit after all
    if (!index_diary(state, file, IndexFrom::kWhole, error)) return false;
    read_viewed_day(state);
  }
  return true;
}

void view_diary_day(PlanState& state, TextFile& file) {
  // An empty diary_day equals no date, so a day is read after each new index. Returning here also
  // keeps the day's notes from being added again at every key.
  if (state.diary_day == state.viewed) return;
  read_viewed_day(state);
  if (state.diary.stale) reread_diary(state, file);
}

// Both ends count: the same date given twice reads that one day, as read_viewed_day does.
DiaryRead diary_days(const PlanState& state, Date first, Date last) {
  return state.diary_file.index.read(diary_reader(state), first, last);
}

// Has no upper end, so days entered ahead of today are included.
DiaryRead diary_from(const PlanState& state, Date first) {
  return state.diary_file.index.read_from(diary_reader(state), first);
}

DiaryRead diary_until(const PlanState& state, Date last) {
  return state.diary_file.index.read(diary_reader(state), kFirstDiaryDay, last);
}

// May come back empty; the callers then do without an undo.
std::optional<std::string> loaded_diary(const PlanState& state) { return state.diary_file.spans.whole(); }

DiaryRead whole_diary(const PlanState& state) { return diary_from(state, kFirstDiaryDay); }

void reread_diary(PlanState& state, TextFile& file) {
  // The diary's own notes are said afresh; the others (FORKBASE's, the
  // example plan's) still wait to be shown.
  for (const std::string& old : state.diary_notes) {
    // A note already shown is no longer in the list, and nothing is removed for it.
    const auto at = std::find(state.notes.begin(), state.notes.end(), old);
    if (at != state.notes.end()) state.notes.erase(at);
  }
  std::string error;
  // Lines added behind those read are read alone; a diary changed
  // otherwise is read whole.
  if (!index_diary(state, file, IndexFrom::kKnown, &error)) {
    state.notes.insert(state.notes.begin(), error);
    return;
  }
  read_viewed_day(state);
  if (state.diary.stale && index_diary(state, file, IndexFrom::kWhole, &error)) read_viewed_day(state);
}

// Calls the overload that takes the file first, not itself.
void keep_diary_index(PlanState& state, TextFile& file) { keep_diary_index(file, state.diary_file); }

void read_foods(PlanState& state, PlanFiles& files) {
  // The stamp is that of FORKBASE itself even when the shipped foods are used, so a FORKBASE made
  // later is noticed as a change.
  state.food_base_stamp = files.food_base.stamp();
  std::string path = files.food_base.path();
  if (!state.food_base_stamp.found && !files.shipped_food_base.empty()) {
    path = files.shipped_food_base;
    state.notes.push_back("No FORKBASE here: shipped foods used; start forkwise here once to copy them.");
  }
  state.food_table = read_food_table(path, state.notes);
}

// The sentences are gathered in said and put in front together at the end, so they keep the order
// diary, plan, foods and come before older notes.
void reread_changed_files(PlanState& state, PlanFiles& files) {
  std::vector<std::string> said;
  if (files.diary.stamp() != state.diary_stamp) {
    reread_diary(state, files.diary);
    said.push_back("FORKDIARY was changed: it is read again.");
  }
  if (files.plan.stamp() != state.plan_stamp) {
    std::string error;
    if (!read_plan_file(state, files.plan, &error)) {
      said.push_back(error);
    } else if (!state.plan_errors.empty()) {
      const PlanLineError& first = state.plan_errors.front();
      said.push_back("FORKPLAN was changed: line " + std::to_string(first.line) + " cannot be read, " +
                     first.reason + ".");
    } else {
      said.push_back(state.plan_found ? "FORKPLAN was changed: it is read again."
                                      : "FORKPLAN is not there any more: E writes a plan.");
    }
  }
  if (files.food_base.stamp() != state.food_base_stamp) {
    read_foods(state, files);
    said.push_back("FORKBASE was changed: its foods are read again.");
  }
  state.notes.insert(state.notes.begin(), said.begin(), said.end());
}

// Keeps the stretch between the common start and the common end. From "a\nb\n" to "a\nX\nb\n" the
// start is 2 and the end 2, so was is empty and put is "X\n". Equal texts leave the earlier change
// in place.
void note_change(PlanState& state, std::string_view before, std::string_view after, std::string what) {
  if (before == after) return;
  const std::size_t shorter = std::min(before.size(), after.size());
  std::size_t start = 0;
  while (start < shorter && before[start] == after[start]) ++start;
  // Counted only up to shorter - start so that the two common parts never overlap: from "aa" to
  // "aaa" the start is 2 and the end must stay 0, or the lengths below would wrap.
  std::size_t end = 0;  // bytes the same at both ends, behind the change
  while (end < shorter - start && before[before.size() - 1 - end] == after[after.size() - 1 - end]) ++end;
  state.last_change = DiaryChange{start,
                                  std::string(before.substr(start, before.size() - end - start)),
                                  std::string(after.substr(start, after.size() - end - start)),
                                  after.size(),
                                  change_check(after),
                                  std::move(what)};
}

// Expects the diary to be read again after the append, as it works out the text before by taking
// the new lines from the loaded one.
void note_appended(PlanState& state, std::string_view appended, std::string what) {
  const std::optional<std::string> after = loaded_diary(state);
  // Cleared first, so that each early return leaves no undo instead of an older one.
  state.last_change.reset();
  if (!after) return;  // nothing to take back that could be checked
  std::string before = *after;
  // The lines are taken out the last first, each where it stands last as a
  // whole line.
  while (!appended.empty()) {
    // The line's own newline is left out of the search: in "a\nb\n" the last line found is "b\n".
    const std::size_t start = appended.substr(0, appended.size() - 1).rfind('\n');
    const std::string_view line = appended.substr(start == std::string_view::npos ? 0 : start + 1);
    // A match must begin a line, so "2 eggs\n" is not taken from the end of "12 eggs\n"; the
    // search goes on backwards until one does.
    std::size_t at = before.rfind(line);
    while (at != std::string::npos && at > 0 && before[at - 1] != '\n') at = before.rfind(line, at - 1);
    if (at == std::string::npos) return;
    before.erase(at, line.size());
    appended.remove_suffix(line.size());
  }
  note_change(state, before, *after, std::move(what));
}

std::string undo_last_change(PlanState& state, PlanFiles& files) {
  if (!state.last_change) return "There is no change of the diary to take back.";
  const DiaryChange& change = *state.last_change;
  const std::optional<std::string> read = loaded_diary(state);
  if (!read) return kDiaryNotRead;
  const std::string_view now = *read;
  // The size is tested first, as substr throws when it starts past the end. The check then covers
  // just the first after_size bytes, so lines added later do not matter.
  if (now.size() < change.after_size || now.substr(change.kept_before, change.put.size()) != change.put ||
      change_check(now.substr(0, change.after_size)) != change.after_check)
    return "FORKDIARY was changed elsewhere since: nothing is taken back.";
  // Lines other copies added behind it stay.
  std::string text;
  text.reserve(now.size() - change.put.size() + change.was.size());
  text.append(now.substr(0, change.kept_before));
  text.append(change.was);
  text.append(now.substr(change.kept_before + change.put.size()));
  const TextWrite written = files.diary.replace(now, text);
  // Copied because change refers into last_change, which is reset below. A failed write returns
  // before that, so the undo can be tried again.
  const std::string what = change.what;
  reread_diary(state, files.diary);
  if (!written.ok) return written.message;
  state.last_change.reset();
  state.notes.insert(state.notes.begin(), "Taken back: " + what + ".");
  note_written(state, written);
  return {};
}

// Read at each call; reread_changed_files keeps no stamp for these tables.
NutrientTables entry_nutrients(PlanFiles& files) {
  return read_nutrient_tables(files.nutrients, files.program_folder, nullptr);
}

std::string foods_added_text(std::size_t count) {
  return count == 1 ? "1 food added." : std::to_string(count) + " foods added.";
}

void note_foods_added(PlanState& state, std::size_t count) {
  state.notes.insert(state.notes.begin(), foods_added_text(count));
}

// The order matters: note_appended searches the text that reread_diary has just loaded. The diary
// is reread after a failed append too. An empty result means success, and done is then shown as a
// note.
std::string append_diary_lines(PlanState& state, PlanFiles& files, const std::string& lines, std::string what,
                               std::string done) {
  const TextWrite written = files.diary.append(lines, diary_header_line());
  reread_diary(state, files.diary);
  if (!written.ok) return written.message;
  note_appended(state, lines, std::move(what));
  state.notes.insert(state.notes.begin(), std::move(done));
  note_written(state, written);
  return {};
}

// Passes on what a successful write had to say. Failures are left out because the callers return
// that message themselves.
void note_written(PlanState& state, const TextWrite& written) {
  if (written.ok && !written.message.empty()) state.notes.push_back(written.message);
}

}  // namespace forkwise
