/*
 * Leads the user through adding a food: a notice, a warning to accept, the fields one by one, then
 * the confirmation screen. Each enter_ function repeats its question until the answer passes
 * refusal() or the user quits, and stores only accepted text in the draft. Their FieldEnd results
 * are folded by enter_draft into one EntryEnd, which append_food uses to go on, return to the
 * warning or leave. Questions are asked from row 24 while row 25 carries messages, so code that
 * writes to row 25 has to bring the cursor back before the next question.
 */
#include "screens/append_food.h"

#include <array>
#include <optional>
#include <string>

#include "fooddb/append_rules.h"
#include "fooddb/food_record.h"
#include "fooddb/food_table.h"
#include "screens/append_confirm.h"
#include "ui/banner.h"
#include "ui/colors.h"
#include "ui/screen_frame.h"

namespace forkwise {

namespace {

constexpr int kDialogueRow = 24;
constexpr int kMessageRow = 25;
// Clearing the message line stops short of the hint at column 60.
constexpr int kMessageClearWidth = 59;
// The hint is 20 characters long, so it fills columns 60 to 79 and leaves column 80 unwritten.
constexpr int kHintColumn = 60;

constexpr std::string_view kNotice = "You must not move joystick or mouse during APPEND.";
constexpr std::string_view kHint = "ENTER 'done' TO QUIT";
constexpr std::string_view kAskAgain = "ENTER y OR n ";
constexpr std::string_view kPressAnyKey = "PRESS ANY KEY TO CONTINUE.";
// At 49 characters the list fits within the 59 columns that clear_message_line blanks, so a later
// clearing removes all of it.
constexpr std::string_view kGroupList = "1:BREAD 2:MEAT 3:FAT 4:MILK 5:VEG. 6:FRUIT 7:FREE";
constexpr std::string_view kPerUnit = "Enter the following PER UNIT MEASURE";

struct WarningLine {
  int row;
  std::string_view text;
};
constexpr std::array<WarningLine, 5> kWarningLines = {{
    {11, "THIS FEATURE REQUIRES YOU TO TAKE EXTREME CARE"},
    {13, "YOU MUST USE LOWER CASE LETTERS AND LEAVE NO BLANK LINES"},
    {15, "EXISTING ENTRIES CAN BE CHANGED WITH forkedit"},
    {17, "IF YOU DO IT WRONG YOU MAY PLACE THE USER AT RISK"},
    {19, "DO YOU WISH TO CONTINUE?  y/n"},
}};
constexpr int kWarningColumn = 12;

// How the entry of one field ended.
enum class FieldEnd { kAccepted, kQuit, kBackToWarning };

// How the seven fields ended.
enum class EntryEnd { kDraft, kQuit, kBackToWarning };

// The underscores stand above the typing position: as many blanks as the
// prompt and its "? ", then one underscore per character the field takes.
std::string underline(const AppendField& field) {
  // A prompt of 10 characters with a limit of 4 gives 12 blanks and 4 underscores.
  return std::string(field.prompt.size() + 2, ' ') + std::string(field.limit, '_');
}

void to_dialogue_line(Console& console) { console.locate(kDialogueRow, 1); }

void clear_message_line(Console& console) {
  console.locate(kMessageRow, 1);
  console.write_blanks(kMessageClearWidth);
}

void show_hint(Console& console) {
  console.locate(kMessageRow, kHintColumn);
  console.print_text(kHint);
  // The prompt that follows is printed at the cursor, which would otherwise still be on row 25
  // behind the hint.
  to_dialogue_line(console);
}

// The message line cleared, then the refusal in colour 12 from column 1.
void show_refusal(Console& console, std::string_view text) {
  clear_message_line(console);
  // The colour and the cursor stay on the message when this returns; callers set kTextColor and go
  // back to row 24 themselves.
  console.color(kMessageColor);
  console.locate(kMessageRow, 1);
  console.print_text(text);
}

std::string ask(Console& console, const AppendField& field) {
  return console.input_text(field.prompt, Ask::kQuestion, AfterEnter::kLineEnd);
}

void show_append_notice(Console& console) {
  console.color(kTextColor);
  console.cls();
  console.locate(12, 15);
  console.print_line(kNotice);
  console.pause(3);
  console.cls();
  console.color(kTextColor);
}

// Banner, frame and the five warning lines; the cursor ends at row 20, column 1.
void show_append_warning(Console& console) {
  console.color(kBannerColor);
  draw_banner(console);
  console.color(kFrameColor);
  draw_screen_frame(console);
  console.color(kMessageColor);
  console.locate(5, 37);
  console.print_line("APPEND");
  for (const auto& [row, text] : kWarningLines) {
    console.locate(row, kWarningColumn);
    console.print_line(text);
  }
  console.color(kTextColor);
}

// The warning screen and its keys: true to go on, false for "n" or "N".
bool accept_warning(Console& console) {
  console.cls();
  show_append_warning(console);
  // Keys typed during the notice's pause never answer the question.
  Key key = console.wait_fresh_key();
  for (;; key = console.wait_key()) {
    if (key == "n" || key == "N") return false;
    if (key != "Y") return true;
    console.print_line(kAskAgain);
  }
}

FieldEnd enter_name(Console& console, FoodFile& file, AppendDraft& draft) {
  for (;;) {
    console.print_line();
    console.print_line(underline(kNameField));
    show_hint(console);
    const std::string entry = ask(console, kNameField);
    // Tested before the refusals, so that the quit word is never judged or stored as a food name.
    if (is_quit_word(kNameField, entry)) return FieldEnd::kQuit;
    // An empty answer gets no message; the question is simply asked again.
    if (entry.empty()) continue;
    std::optional<Refusal> why = refusal(kNameField, entry);
    // The file is consulted only for a name that has passed the other rules, so an earlier refusal
    // keeps its own message.
    if (!why && name_taken(file, entry)) why = Refusal::kNameTaken;
    // This refusal alone gives up the field: after a key the user is back at the warning screen,
    // and the entry starts over from there.
    if (why == Refusal::kNotLowerCase) {
      console.color(kMessageColor);
      console.print_line();
      console.print_line(refusal_message(kNameField, *why));
      console.print_line();
      console.print_line(kPressAnyKey);
      console.wait_key();
      console.color(kTextColor);
      return FieldEnd::kBackToWarning;
    }
    if (why == Refusal::kNameTaken) {
      show_refusal(console, refusal_message(kNameField, *why));
      console.color(kTextColor);
      to_dialogue_line(console);
      continue;
    }
    if (why) {
      // The message stays, without a pause, until row 25 is next written.
      console.color(kMessageColor);
      console.locate(kMessageRow, 1);
      console.print_text(refusal_message(kNameField, *why));
      console.color(kTextColor);
      to_dialogue_line(console);
      continue;
    }
    draft.name = entry;
    return FieldEnd::kAccepted;
  }
}

// Ends only as accepted or quit, never back at the warning. An empty answer has no special case
// here and is left to refusal() to judge.
FieldEnd enter_unit(Console& console, AppendDraft& draft) {
  for (;;) {
    console.print_line(underline(kUnitField));
    show_hint(console);
    const std::string entry = ask(console, kUnitField);
    if (is_quit_word(kUnitField, entry)) return FieldEnd::kQuit;
    const std::optional<Refusal> why = refusal(kUnitField, entry);
    if (!why) {
      draft.unit = entry;
      return FieldEnd::kAccepted;
    }
    // No pause is needed: the next pass rewrites row 25 only from column 60, so the refusal stays
    // readable while the user types again.
    show_refusal(console, refusal_message(kUnitField, *why));
    console.color(kTextColor);
    to_dialogue_line(console);
  }
}

FieldEnd enter_group(Console& console, AppendDraft& draft) {
  for (;;) {
    // The list is written afresh on each pass because a refusal uses the same row and replaces it.
    clear_message_line(console);
    console.locate(kMessageRow, 1);
    console.print_line(kGroupList);
    to_dialogue_line(console);
    console.print_line(underline(kGroupField));
    const std::string entry = ask(console, kGroupField);
    if (is_quit_word(kGroupField, entry)) return FieldEnd::kQuit;
    const std::optional<Refusal> why = refusal(kGroupField, entry);
    if (!why) {
      draft.group = entry;
      return FieldEnd::kAccepted;
    }
    show_refusal(console, refusal_message(kGroupField, *why));
    // Without this pause the next pass would cover the refusal with the group list at once.
    console.pause(2);
    console.color(kTextColor);
    to_dialogue_line(console);
  }
}

FieldEnd enter_number(Console& console, const AppendField& field, AppendDraft& draft) {
  for (;;) {
    console.print_line(underline(field));
    const std::string entry = ask(console, field);
    if (is_quit_word(field, entry)) return FieldEnd::kQuit;
    const std::optional<Refusal> why = refusal(field, entry);
    if (!why) {
      // Reads as draft.*(field.text): the field itself names the draft member it fills, so one
      // function serves all the number fields. The text is kept as typed, not converted.
      draft.*field.text = entry;
      return FieldEnd::kAccepted;
    }
    show_refusal(console, refusal_message(field, *why));
    console.pause(2);
    clear_message_line(console);
    console.color(kTextColor);
    to_dialogue_line(console);
  }
}

// Meant for an entry that has already failed: kAccepted would also come out as kBackToWarning, so
// callers must rule it out first.
EntryEnd to_entry_end(FieldEnd end) {
  return end == FieldEnd::kQuit ? EntryEnd::kQuit : EntryEnd::kBackToWarning;
}

// The seven fields, one after the other, scrolling up from row 24.
EntryEnd enter_draft(Console& console, FoodFile& file, AppendDraft& draft) {
  if (const FieldEnd end = enter_name(console, file, draft); end != FieldEnd::kAccepted) {
    return to_entry_end(end);
  }
  // From here on kQuit is the only end besides acceptance, so it is the only one tested.
  if (enter_unit(console, draft) == FieldEnd::kQuit) return EntryEnd::kQuit;
  if (enter_group(console, draft) == FieldEnd::kQuit) return EntryEnd::kQuit;
  console.print_line(kPerUnit);
  for (const AppendField& field : kNumberFields) {
    if (enter_number(console, field, draft) == FieldEnd::kQuit) return EntryEnd::kQuit;
  }
  // A FREE food too rich to be free is asked its group again, after the
  // message that says why.
  for (std::string why = free_limit_refusal(draft); !why.empty(); why = free_limit_refusal(draft)) {
    show_refusal(console, why);
    // enter_group clears row 25 as its first step, so the reason has to be held on the screen
    // before the call.
    console.pause(2);
    console.color(kTextColor);
    to_dialogue_line(console);
    // Only the group is asked again; the other answers stay. The loop then tests the changed
    // draft, so choosing 7 once more has to pass the same limits, and quitting here drops the
    // whole draft.
    if (enter_group(console, draft) == FieldEnd::kQuit) return EntryEnd::kQuit;
  }
  return EntryEnd::kDraft;
}

}  // namespace

// The outer loop starts again at the notice, the inner one at the warning. The inner loop is left
// by break only with a complete draft, so confirm_append never sees a partial one.
AppendEnd append_food(Console& console, FoodFile& file) {
  // Choices 1 and 3 of the confirmation come back here, to the notice.
  for (;;) {
    show_append_notice(console);
    AppendDraft draft;
    for (;;) {
      if (!accept_warning(console)) return AppendEnd::kBackToMenu;
      console.cls();
      to_dialogue_line(console);
      // Asked before the first field, so that nobody types a whole food for a database that is
      // full or cannot be opened. The cursor is on row 24, which puts the message on rows 24 and
      // 25.
      if (!room_for_another_food(console, file)) return AppendEnd::kBackToMenu;
      // Each attempt starts from an empty draft, whatever an earlier one left.
      draft = AppendDraft{};
      const EntryEnd end = enter_draft(console, file, draft);
      if (end == EntryEnd::kQuit) return AppendEnd::kBackToMenu;
      if (end == EntryEnd::kDraft) break;
    }
    switch (confirm_append(console, file, draft)) {
      // This break leaves only the switch; the outer loop then goes round to the notice with a new
      // draft.
      case AfterConfirm::kAppendAgain: break;
      case AfterConfirm::kReloadDatabase: return AppendEnd::kBackToMenu;
      case AfterConfirm::kEndProgram: return AppendEnd::kEndProgram;
    }
  }
}

}  // namespace forkwise
