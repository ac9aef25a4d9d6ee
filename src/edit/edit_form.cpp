#include "edit/edit_form.h"

#include <array>

#include "fooddb/append_rules.h"
#include "fooddb/food_lookup.h"
#include "screens/append_confirm.h"
#include "screens/list_view.h"
#include "ui/colors.h"

namespace forkwise {

namespace {

constexpr int kTitleRow = 5;
constexpr int kHeaderRow = 7;
constexpr int kStoredRow = 8;  // the food as it is stored
constexpr int kNewRow = 9;     // the food as it will be
constexpr int kHelpRow = 11;
constexpr int kFirstFieldRow = 13;
constexpr int kConfirmRow = 21;
constexpr int kMessageRow = 25;
// Clearing the message line stops short of the hint at column 60.
constexpr int kMessageClearWidth = 59;
constexpr int kHintColumn = 60;

constexpr std::string_view kHelp = "Type a new entry, or press Enter alone to keep the one shown.";
constexpr std::string_view kHint = "ENTER 'done' TO QUIT";
constexpr std::string_view kConfirm = "MAKE THIS CHANGE?  y/n";
constexpr std::size_t kReservedAt = 32;

// The seven fields in the order the append asks them.
const std::array<const AppendField*, 7> kFields = {
    &kNameField,       &kUnitField,       &kGroupField,      &kNumberFields[0],
    &kNumberFields[1], &kNumberFields[2], &kNumberFields[3],
};
constexpr std::size_t kGroupIndex = 2;

// Another food of the table has this name, as it would be stored.
bool name_of_another_food(const FoodTable& table, int food, std::string_view name) {
  const std::string stored = lookup_name(name);
  for (std::size_t other = 0; other < table.foods.size(); ++other) {
    if (static_cast<int>(other) != food && table.foods[other].shown_name() == stored) return true;
  }
  return false;
}

struct Form {
  const FoodTable& table;
  int food;
  std::string stored;  // the record as it is
  AppendDraft draft;   // the texts as they will be
  std::string message;
};

// The whole form: the food as stored and as it will be, the fields asked so
// far with their texts, the message and the hint on row 25.
void draw_form(Console& console, const Form& form, std::size_t asked) {
  clear_to_banner(console);
  console.locate(kTitleRow, 1);
  console.color(kFrameColor);
  console.print_text("FORKEDIT  CHANGE OF FOOD ");
  console.color(kItemColor);
  console.print_text(std::to_string(form.food + 1) + " OF " + std::to_string(form.table.food_count()));
  console.color(kExchangeColor);
  console.locate(kHeaderRow, 1);
  console.print_text(kDraftColumnHeader);
  write_draft_line(console, draft_of_record(form.stored), kStoredRow);
  console.locate(kStoredRow, 1);
  console.print_text("NOW");
  console.color(kHighlightColor);
  write_draft_line(console, form.draft, kNewRow);
  console.locate(kNewRow, 1);
  console.print_text("NEW");
  console.color(kNoteColor);
  console.locate(kHelpRow, 1);
  console.print_text(kHelp);
  console.color(kTextColor);
  for (std::size_t i = 0; i < asked; ++i) {
    console.locate(kFirstFieldRow + static_cast<int>(i), 1);
    console.print_text(std::string(kFields[i]->prompt) + "? " + form.draft.*kFields[i]->text);
  }
  console.locate(kMessageRow, kHintColumn);
  console.print_text(kHint);
  if (!form.message.empty()) {
    console.color(kMessageColor);
    console.locate(kMessageRow, 1);
    console.print_text(std::string_view(form.message).substr(0, kMessageClearWidth));
    console.color(kTextColor);
  }
}

enum class Asked { kTaken, kQuit };

// One field asked until its entry is taken: Enter alone keeps the text.
Asked ask_field(Console& console, Form& form, std::size_t index) {
  const AppendField& field = *kFields[index];
  for (;;) {
    draw_form(console, form, index);
    console.locate(kFirstFieldRow + static_cast<int>(index), 1);
    const std::string entry = console.input_text(field.prompt, Ask::kQuestion, AfterEnter::kStay);
    form.message.clear();
    if (is_quit_word(field, entry)) return Asked::kQuit;
    if (entry.empty()) return Asked::kTaken;
    std::optional<Refusal> why = refusal(field, entry);
    if (!why && &field == &kNameField && name_of_another_food(form.table, form.food, entry)) {
      why = Refusal::kNameTaken;
    }
    if (!why) {
      form.draft.*field.text = entry;
      return Asked::kTaken;
    }
    form.message = refusal_message(field, *why);
  }
}

}  // namespace

std::string record_of_draft(const AppendDraft& draft, std::string_view stored) {
  std::string record = build_food_record(draft);
  // No reader looks at the reserved characters; they stay as they were.
  if (stored.size() > kReservedAt)
    record.replace(kReservedAt, record.size() - kReservedAt, stored.substr(kReservedAt));
  record.resize(kRecordSize, ' ');
  return record;
}

std::optional<std::string> change_food(Console& console, const FoodTable& table, int food,
                                       std::string_view stored) {
  Form form{table, food, std::string(stored), {}, {}};
  form.draft = draft_of_record(form.stored);
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    if (ask_field(console, form, i) == Asked::kQuit) return std::nullopt;
  }
  std::string record;
  for (;;) {
    record = record_of_draft(form.draft, form.stored);
    if (record == form.stored) return std::nullopt;
    // A change that leaves a FREE food too rich to be free asks its group
    // again, under the message that says why.
    form.message = free_limit_refusal(form.draft);
    if (form.message.empty()) break;
    if (ask_field(console, form, kGroupIndex) == Asked::kQuit) return std::nullopt;
  }
  draw_form(console, form, kFields.size());
  console.locate(kConfirmRow, 1);
  console.color(kMessageColor);
  console.print_text(kConfirm);
  console.color(kTextColor);
  Key key = console.wait_fresh_key();
  for (;; key = console.wait_key()) {
    if (key == "y" || key == "Y") return record;
    if (key == "n" || key == "N") return std::nullopt;
    console.beep();
  }
}

}  // namespace forkwise
