// What forkplan holds while it runs: the food table, the plan, the diary
// and the day on the screen, each with the file it came from.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "diary/calendar_date.h"
#include "diary/diary_index.h"
#include "diary/diary_index_file.h"
#include "diary/food_diary.h"
#include "diary/meal_plan.h"
#include "diary/plan_history.h"
#include "diary/text_file.h"
#include "fooddb/food_base_name.h"
#include "fooddb/food_table.h"
#include "fooddb/nutrients_file.h"

namespace forkwise {

inline constexpr const char* kPlanName = "FORKPLAN";
inline constexpr const char* kDiaryName = "FORKDIARY";

struct PlanFiles {
  TextFile plan;
  TextFile diary;
  // FORKBASE, only watched here (its foods are read through the food file),
  // and the shipped foods read where the folder has none.
  TextFile food_base{kFoodBaseName};
  std::string shipped_food_base{};
  // The further nutrients of the person's foods, and the folder of the
  // shipped ones' (the program's own), read only when a food is entered.
  NutrientsFile nutrients{};
  std::string program_folder{};
};

// A change of the diary made here, which U takes back: what it put in the
// place of what, kept as the part of the diary between what stayed the same
// before and behind it, and the length and a check of the diary right after
// it, to tell whether the diary still holds it.
struct DiaryChange {
  std::size_t kept_before = 0;  // bytes at the start the change left as they were
  std::string was;              // the bytes it took out there
  std::string put;              // and those it put in their place
  std::size_t after_size = 0;   // the diary's length right after it
  std::size_t after_check = 0;  // a hash of the diary right after it
  std::string what;             // "the copy of Lunch", for the note that it is taken back
};

struct PlanState {
  FoodTable food_table;
  PlanHistory plans;                       // the plan of each day: plan_on(plans, day)
  bool plan_found = false;                 // FORKPLAN is there (else the example is offered)
  std::string plan_loaded;                 // its bytes as read, for a rewrite
  std::vector<PlanLineError> plan_errors;  // while there are any, FORKPLAN is never written over
  // FORKDIARY as read, kept open but never held whole, and where each day's
  // lines stand in it.
  IndexedDiary diary_file;
  // The lines of the day viewed alone, read when the day on the screen
  // changes (see view_diary_day); a report reads its own span.
  DiaryRead diary;
  std::optional<Date> diary_day;  // the day they are of; none before the first is read
  // What the diary's lines that cannot be read have said since it was read:
  // a diary read again says them afresh.
  std::vector<std::string> diary_notes;
  Date today;
  Date viewed;
  int selected_meal = 0;
  bool glucose_view = false;    // the day's readings and notes instead of its exchanges
  bool nutrients_view = false;  // its further nutrients instead (S)
  // What each file was when it was read last: one that differs at a key is
  // read again, so that every window shows the files as they are.
  FileStamp plan_stamp;
  FileStamp diary_stamp;
  FileStamp food_base_stamp;
  std::vector<std::string> notes;  // said on the day screen, the first one first
  std::optional<DiaryChange> last_change;
};

// FORKBASE's foods as a table (at most the table's capacity): empty, with a
// note, where there is none.
FoodTable read_food_table(const std::string& path, std::vector<std::string>& notes);

// Reads FORKPLAN; false (with the reason) when it is there and cannot be read.
bool read_plan_file(PlanState& state, TextFile& file, std::string* error);
// Reads FORKDIARY again (a missing one is empty) and the lines of the day
// viewed (set it first); false with the reason when it cannot be read. The
// lines it skips of that day, and those of no day, are noted.
bool read_diary_file(PlanState& state, TextFile& file, std::string* error);
// Reads FORKDIARY again after a change: its notes are said afresh, with the
// reason first when it cannot be read; the other notes stay.
void reread_diary(PlanState& state, TextFile& file);
// Keeps the diary's index beside it for the next start (see keep_diary_index).
void keep_diary_index(PlanState& state, TextFile& file);
// Reads the lines of the day viewed into state.diary, unless they are the
// ones there; the lines of it that cannot be read are noted. An index that
// does not fit the file any more is made again from it first.
void view_diary_day(PlanState& state, TextFile& file);
// The lines of the days `first` to `last`, of every day from `first` on,
// of every day up to `last`, and of the whole diary, read for a report or
// a change that needs them.
DiaryRead diary_days(const PlanState& state, Date first, Date last);
DiaryRead diary_from(const PlanState& state, Date first);
DiaryRead diary_until(const PlanState& state, Date last);
DiaryRead whole_diary(const PlanState& state);
// FORKDIARY whole, as read, for a change that writes a new one; none when
// it cannot be read.
std::optional<std::string> loaded_diary(const PlanState& state);
// What is said when it cannot.
inline constexpr const char* kDiaryNotRead = "FORKDIARY cannot be read again: nothing is changed.";
// Reads the foods of FORKBASE, or the shipped ones where the folder has none.
void read_foods(PlanState& state, PlanFiles& files);
// Reads again each file that changed since it was read (another window,
// forkplus, an editor), each with a note that says so.
void reread_changed_files(PlanState& state, PlanFiles& files);
// Keeps the change from `before` to `after`, the diary as this copy read
// it and as it wrote it, as the one U takes back (nothing when they are the
// same). Lines other copies add behind it are not part of it.
void note_change(PlanState& state, std::string_view before, std::string_view after, std::string what);
// Keeps the whole lines `appended` that this copy added to the diary as now
// read as the change U takes back: the diary without them is the one
// before, so lines another copy wrote meanwhile, before or between them,
// stay. Nothing is kept when the diary as read does not hold them.
void note_appended(PlanState& state, std::string_view appended, std::string what);
// Takes the last change back when the diary still holds it (lines other
// copies added behind it are kept); why not, when it cannot be.
std::string undo_last_change(PlanState& state, PlanFiles& files);

// The further nutrients of the foods as they are now, read afresh for the
// foods about to be entered; those of a person's file that cannot be read
// are not known.
NutrientTables entry_nutrients(PlanFiles& files);
// "1 food added." (or how many), and the same put before the other notes.
std::string foods_added_text(std::size_t count);
void note_foods_added(PlanState& state, std::size_t count);
// Appends whole lines to the diary and reads it again; the reason when
// they could not be written, else `done` noted first and the lines kept as
// the change U takes back, named `what`.
std::string append_diary_lines(PlanState& state, PlanFiles& files, const std::string& lines, std::string what,
                               std::string done);
// A write that went through but could not make sure of all of it (a new
// file whose folder could not be flushed) says so among the notes.
void note_written(PlanState& state, const TextWrite& written);

}  // namespace forkwise
