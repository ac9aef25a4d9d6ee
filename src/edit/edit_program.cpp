/*
 * Runs the edit list: a key loop changes or deletes foods in memory and writes them out on
 * request. Each edit goes through EditedDatabase, which updates the table, the raw records and a
 * log of changes together. The list view holds places in that table, so it is rebuilt after each
 * edit. A write replaces the food file first, then replays the log on the nutrients, and last
 * reloads the database from the bytes written, which empties the log.
 */
#include "edit/edit_program.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "edit/edit_form.h"
#include "fooddb/food_record.h"
#include "fooddb/tool_database.h"
#include "screens/list_view.h"
#include "ui/colors.h"
#include "ui/pick_list.h"

namespace forkwise {

namespace {

constexpr std::string_view kKeys = "PgUp PgDn  0-7 GROUP  S SEARCH  Enter CHANGE  D DELETE  W WRITE  Esc END";

std::string changes_text(int count) { return std::to_string(count) + (count == 1 ? " CHANGE" : " CHANGES"); }

// What stays on the message line while changes wait to be written.
void note_pending(ListView& view, const EditedDatabase& database) {
  // Sets the text only; the caller draws it. With nothing pending, as after a write, the empty
  // text clears the old note.
  view.note = database.pending() == 0
                  ? std::string()
                  : changes_text(database.pending()) + " NOT WRITTEN YET: W WRITES THEM TO THE DATA BASE.";
}

// A y or n on the list's message line.
bool confirmed(Console& console, const std::string& question) {
  return ask_yes_no(console, question, {kListMessageRow, kMessageColor, "y/n"});
}

// Gives the food's place in the table, not its row in the list. The list must not be empty;
// run_forkedit tests that first.
int highlighted_food(const ListView& view) { return view.foods[static_cast<std::size_t>(view.current)]; }

// The list drawn whole, at the start and after a change: keys typed before it
// shows were meant for what came before it, and never choose a food in it.
void show_list(Console& console, const ListView& view, const FoodTable& table) {
  draw_list_screen(console, view, table);
  console.discard_typeahead();
}

void change_highlighted(Console& console, ListView& view, EditedDatabase& database) {
  const int food = highlighted_food(view);
  std::optional<std::string> record = change_food(console, database.table(), food, database.record(food));
  if (record) {
    database.change(food, std::move(*record));
    note_pending(view, database);
    // A new group may take the food out of the group shown.
    refresh_foods(view, database.table());
  }
  // The form took over the screen, so the list is drawn whole again even when nothing changed.
  show_list(console, view, database.table());
}

void delete_highlighted(Console& console, ListView& view, EditedDatabase& database) {
  const int food = highlighted_food(view);
  const std::string name = database.table().foods[static_cast<std::size_t>(food)].name;
  if (!confirmed(console, "DELETE " + name + "?")) {
    show_list_note(console, view);
    return;
  }
  database.remove(food);
  note_pending(view, database);
  // Foods after the deleted one have moved down a place, so the places held by the view are stale
  // until this.
  refresh_foods(view, database.table());
  draw_list_page(console, view, database.table());
  show_list_note(console, view);
}

// The message of a write: FORKBASE's, then what became of the further
// nutrients where something did.
std::string nutrients_message(const NutrientsFile::Written& kept, const std::vector<std::string>& not_known) {
  if (!kept.ok) return "FORKBASE WRITTEN, BUT NOT FORKNUTR: " + kept.message;
  if (not_known.empty()) return {};
  if (not_known.size() == 1) {
    return "FORKBASE WRITTEN; " + not_known.front() + " KNOWS NO FURTHER NUTRIENTS FOR ITS NEW UNIT.";
  }
  return "FORKBASE WRITTEN; " + std::to_string(not_known.size()) +
         " FOODS KNOW NO FURTHER NUTRIENTS FOR THEIR NEW UNITS.";
}

void write_changes(Console& console, ListView& view, EditedDatabase& database, FoodFile& file,
                   NutrientsFile& nutrients, const NutrientsTable& shipped) {
  if (database.pending() == 0) {
    show_list_message(console, "NOTHING TO WRITE: NO FOOD WAS CHANGED OR DELETED.", kNoteColor);
    return;
  }
  // FORKBASE goes first: if it is not written, the return below leaves the log and the pending
  // count as they were, so W can try again, and the nutrients stay untouched.
  const ReplaceResult result = file.replace(database.loaded(), database.file());
  if (result.status != ReplaceResult::Status::kWritten) {
    show_list_message(console, result.message, kMessageColor);
    return;
  }
  std::vector<std::string> not_known;
  const std::vector<FoodChange> changes = database.changes();
  NutrientsFile::Written kept{true, {}};
  // Only a deletion, a new name or a new unit matters to the nutrients; after a change of calories
  // alone this step is skipped and `kept` stays ok.
  if (std::any_of(changes.begin(), changes.end(), [](const FoodChange& change) {
        return !change.after || change.after->name != change.before.name ||
               change.after->unit != change.before.unit;
      })) {
    kept = nutrients.change([&](NutrientsTable& own) { keep_nutrients(own, shipped, changes, not_known); });
  }
  // Foods another program appended meanwhile are in the file too.
  database = EditedDatabase(result.written);
  note_pending(view, database);
  refresh_foods(view, database.table());
  draw_list_page(console, view, database.table());
  // One message is shown: the replacement's own before that of the nutrients, and plain success
  // only when both are empty.
  if (!result.message.empty()) {
    show_list_message(console, result.message, kMessageColor);
  } else if (const std::string message = nutrients_message(kept, not_known); !message.empty()) {
    show_list_message(console, message, kMessageColor);
  } else {
    show_list_message(console,
                      "FORKBASE WRITTEN WITH " + std::to_string(database.table().food_count()) +
                          " FOODS; THE OLD ONE IS KEPT AS FORKBASE.BAK.",
                      kNoteColor);
  }
}

}  // namespace

EditedDatabase::EditedDatabase(std::string bytes) {
  const std::uint64_t count = records_in_length(bytes.size());
  table_ = food_table_of(bytes, count);
  for (std::uint64_t i = 0; i < count; ++i) {
    // With 36-byte records, the third starts at byte 72; if only 8 bytes remain there, 28 blanks
    // fill it up. The min is needed because substr throws on a start past the end.
    std::string record(std::string_view(bytes).substr(
        std::min(bytes.size(), static_cast<std::size_t>(i * kRecordSize)), kRecordSize));
    record.resize(kRecordSize, ' ');
    records_.push_back(std::move(record));
  }
  loaded_ = std::move(bytes);
}

void keep_nutrients(NutrientsTable& own, const NutrientsTable& shipped,
                    const std::vector<FoodChange>& changes, std::vector<std::string>& not_known) {
  // Replayed in the order made, because each change looks up what the one before left: a food
  // renamed twice carries its values through the middle name to the last.
  for (const FoodChange& change : changes) {
    if (change.after && change.after->name == change.before.name && change.after->unit == change.before.unit)
      continue;
    // Must be read before the line of the old name is emptied or removed below.
    const ExtraNutrients before = extra_nutrients_of(change.before, own, shipped);
    // The name it leaves knows nothing now: a shipped food's line of that
    // name is no longer this food's, nor any food's appended under it later.
    if (shipped.find(change.before.name)) {
      // extra_nutrients_of finds this empty line ahead of the shipped one of the same unit. If
      // only the unit changed, the put further down replaces it.
      own.put(food_nutrients(change.before, {}));
    } else {
      own.remove(change.before.name);
    }
    if (!change.after) continue;
    if (change.after->unit == change.before.unit) {
      own.put(food_nutrients(*change.after, before));
    } else {
      // Said not known in the person's file, whatever a food of that name
      // and unit may have known once.
      own.put(food_nutrients(*change.after, {}));
      if (before.any_known()) not_known.push_back(change.after->name);
    }
  }
}

// The old food is logged before it is overwritten, and the record is moved last because it is
// parsed first. It must be kRecordSize long, as file() joins the records without padding. Two
// changes of one food count as two.
void EditedDatabase::change(int food, std::string record) {
  const auto at = static_cast<std::size_t>(food);
  changes_.push_back({table_.foods[at], food_of_record(record)});
  table_.foods[at] = food_of_record(record);
  records_[at] = std::move(record);
  ++pending_;
}

// Both lists lose the same place, so they stay in step; removing food 4 makes the former food 5
// the new food 4.
void EditedDatabase::remove(int food) {
  changes_.push_back({table_.foods[static_cast<std::size_t>(food)], std::nullopt});
  table_.foods.erase(table_.foods.begin() + food);
  records_.erase(records_.begin() + food);
  ++pending_;
}

std::string EditedDatabase::file() const {
  std::string bytes;
  bytes.reserve(records_.size() * kRecordSize);
  for (const std::string& record : records_) bytes += record;
  return bytes;
}

Ending run_forkedit(Console& console, EditedDatabase& database, FoodFile& file, NutrientsFile& nutrients,
                    const NutrientsTable& shipped) {
  ListView view{.program = "FORKEDIT", .keys = kKeys};
  show_group(view, database.table(), 0);
  show_list(console, view, database.table());
  for (;;) {
    const Key key = console.wait_key();
    // Puts the standing note back, so the message of a write lasts only until the next key.
    show_list_note(console, view);
    if (take_list_key(console, view, database.table(), key)) continue;
    // Tested after the list keys, which may change the foods shown. On an empty list Enter and D
    // fall through to the beep.
    const bool on_a_food = !view.foods.empty();
    if (key == std::string(1, kEnter) && on_a_food) {
      change_highlighted(console, view, database);
    } else if ((key == "d" || key == "D") && on_a_food) {
      delete_highlighted(console, view, database);
    } else if (key == "w" || key == "W") {
      write_changes(console, view, database, file, nutrients, shipped);
    } else if (key == std::string(1, kEsc)) {
      if (database.pending() == 0 ||
          confirmed(console, changes_text(database.pending()) + " NOT WRITTEN. END WITHOUT WRITING THEM?")) {
        return Exit{0};
      }
      show_list_note(console, view);
    } else {
      console.beep();
    }
  }
}

}  // namespace forkwise
