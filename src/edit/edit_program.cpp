#include "edit/edit_program.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "edit/edit_form.h"
#include "fooddb/food_record.h"
#include "fooddb/tool_database.h"
#include "screens/list_view.h"
#include "ui/colors.h"

namespace forkwise {

namespace {

constexpr std::string_view kKeys = "PgUp PgDn  0-7 GROUP  S SEARCH  Enter CHANGE  D DELETE  W WRITE  Esc END";

std::string changes_text(int count) { return std::to_string(count) + (count == 1 ? " CHANGE" : " CHANGES"); }

// What stays on the message line while changes wait to be written.
void note_pending(ListView& view, const EditedDatabase& database) {
  view.note = database.pending == 0
                  ? std::string()
                  : changes_text(database.pending) + " NOT WRITTEN YET: W WRITES THEM TO THE DATA BASE.";
}

// A y or n on the message line: true for y or Y, false for any other key.
// Only a key typed after the question answers it.
bool confirmed(Console& console, const std::string& question) {
  show_list_message(console, question + "  y/n", kMessageColor);
  const Key key = console.wait_fresh_key();
  return key == "y" || key == "Y";
}

int highlighted_food(const ListView& view) { return view.foods[static_cast<std::size_t>(view.current)]; }

// The list drawn whole, at the start and after a change: keys typed before it
// shows were meant for what came before it, and never choose a food in it.
void show_list(Console& console, const ListView& view, const FoodTable& table) {
  draw_list_screen(console, view, table);
  console.discard_typeahead();
}

void change_highlighted(Console& console, ListView& view, EditedDatabase& database) {
  const auto food = static_cast<std::size_t>(highlighted_food(view));
  const std::optional<std::string> record =
      change_food(console, database.table, static_cast<int>(food), database.records[food]);
  if (record) {
    database.table.foods[food] = food_of_record(*record);
    database.records[food] = *record;
    ++database.pending;
    note_pending(view, database);
    // A new group may take the food out of the group shown.
    refresh_foods(view, database.table);
  }
  show_list(console, view, database.table);
}

void delete_highlighted(Console& console, ListView& view, EditedDatabase& database) {
  const auto food = static_cast<std::ptrdiff_t>(highlighted_food(view));
  const std::string name = database.table.foods[static_cast<std::size_t>(food)].name;
  if (!confirmed(console, "DELETE " + name + "?")) {
    show_list_note(console, view);
    return;
  }
  FoodTable& table = database.table;
  table.foods.erase(table.foods.begin() + food);
  database.records.erase(database.records.begin() + food);
  ++database.pending;
  note_pending(view, database);
  refresh_foods(view, table);
  draw_list_page(console, view, table);
  show_list_note(console, view);
}

void write_changes(Console& console, ListView& view, EditedDatabase& database, FoodFile& file) {
  if (database.pending == 0) {
    show_list_message(console, "NOTHING TO WRITE: NO FOOD WAS CHANGED OR DELETED.", kNoteColor);
    return;
  }
  const ReplaceResult result = file.replace(database.loaded, file_of_records(database.records));
  if (result.status != ReplaceResult::Status::kWritten) {
    show_list_message(console, result.message, kMessageColor);
    return;
  }
  // Foods another program appended meanwhile are in the file too.
  database = edited_database(result.written);
  note_pending(view, database);
  refresh_foods(view, database.table);
  draw_list_page(console, view, database.table);
  if (!result.message.empty()) {
    show_list_message(console, result.message, kMessageColor);
  } else {
    show_list_message(console,
                      "FORKBASE WRITTEN WITH " + std::to_string(database.table.food_count()) +
                          " FOODS; THE OLD ONE IS KEPT AS FORKBASE.BAK.",
                      kNoteColor);
  }
}

}  // namespace

EditedDatabase edited_database(std::string bytes) {
  EditedDatabase database;
  const std::uint64_t count = records_in_length(bytes.size());
  database.table = food_table_of(bytes, count);
  for (std::uint64_t i = 0; i < count; ++i) {
    std::string record(std::string_view(bytes).substr(
        std::min(bytes.size(), static_cast<std::size_t>(i * kRecordSize)), kRecordSize));
    record.resize(kRecordSize, ' ');
    database.records.push_back(std::move(record));
  }
  database.loaded = std::move(bytes);
  return database;
}

std::string file_of_records(const std::vector<std::string>& records) {
  std::string bytes;
  bytes.reserve(records.size() * kRecordSize);
  for (const std::string& record : records) bytes += record;
  return bytes;
}

Ending run_forkedit(Console& console, EditedDatabase& database, FoodFile& file) {
  ListView view{.program = "FORKEDIT", .keys = kKeys};
  show_group(view, database.table, 0);
  show_list(console, view, database.table);
  for (;;) {
    const Key key = console.wait_key();
    show_list_note(console, view);
    if (take_list_key(console, view, database.table, key)) continue;
    const bool on_a_food = !view.foods.empty();
    if (key == std::string(1, kEnter) && on_a_food) {
      change_highlighted(console, view, database);
    } else if ((key == "d" || key == "D") && on_a_food) {
      delete_highlighted(console, view, database);
    } else if (key == "w" || key == "W") {
      write_changes(console, view, database, file);
    } else if (key == std::string(1, kEsc)) {
      if (database.pending == 0 ||
          confirmed(console, changes_text(database.pending) + " NOT WRITTEN. END WITHOUT WRITING THEM?")) {
        return Exit{0};
      }
      show_list_note(console, view);
    } else {
      console.beep();
    }
  }
}

}  // namespace forkwise
