#include "edit/edit_program.h"

#include "edit/edit_form.h"
#include "fooddb/food_record.h"
#include "fooddb/tool_database.h"
#include "screens/list_view.h"
#include "ui/colors.h"

namespace forkwise {

namespace {

constexpr std::string_view kKeys = "PgUp PgDn  0-7 GROUP  S SEARCH  Enter CHANGE  D DELETE  W WRITE  Esc END";

std::string trimmed_name(const FoodTable& table, int food) {
  const std::string& name = table.name(food);
  return name.substr(0, name.find_last_not_of(' ') + 1);
}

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

void change_highlighted(Console& console, ListView& view, EditedDatabase& database) {
  const int food = highlighted_food(view);
  const std::optional<std::string> record = change_food(console, database.table, food);
  if (record) {
    database.table.food_name[static_cast<std::size_t>(food - 1)] = record->substr(0, kNameWidth);
    database.table.food_data[static_cast<std::size_t>(food - 1)] = record->substr(kNameWidth);
    ++database.pending;
    note_pending(view, database);
    // A new group may take the food out of the group shown.
    refresh_foods(view, database.table);
  }
  draw_list_screen(console, view, database.table);
}

void delete_highlighted(Console& console, ListView& view, EditedDatabase& database) {
  const int food = highlighted_food(view);
  const std::string name = trimmed_name(database.table, food);
  if (!confirmed(console, "DELETE " + name + "?")) {
    show_list_note(console, view);
    return;
  }
  FoodTable& table = database.table;
  table.food_name.erase(table.food_name.begin() + (food - 1));
  table.food_data.erase(table.food_data.begin() + (food - 1));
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
  const ReplaceResult result = file.replace(database.loaded, file_of_table(database.table));
  if (result.status != ReplaceResult::Status::kWritten) {
    show_list_message(console, result.message, kMessageColor);
    return;
  }
  // Foods another program appended meanwhile are in the file too.
  database.loaded = result.written;
  database.table = table_of_records(result.written, records_in_length(result.written.size()));
  database.pending = 0;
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

std::string file_of_table(const FoodTable& table) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(table.food_count()) * kRecordSize);
  for (int food = 1; food <= table.food_count(); ++food) bytes += table.name(food) + table.data(food);
  return bytes;
}

Ending run_forkedit(Console& console, EditedDatabase& database, FoodFile& file) {
  ListView view{.program = "FORKEDIT", .keys = kKeys};
  show_group(view, database.table, 0);
  draw_list_screen(console, view, database.table);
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
