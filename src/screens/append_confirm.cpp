/*
 * Shows the finished draft for a last look and, if the user agrees, adds it to FORKBASE.
 * confirm_append turns the draft into a record, paints the banner, the box and the draft's row,
 * then reads keys until a choice gives the caller its next step. Choices 1 and 2 hand the record
 * to write_food_record, which repeats the room test before it appends and explains a failure
 * itself. room_for_another_food prints from wherever the cursor stands, so its callers place the
 * cursor first.
 */
#include "screens/append_confirm.h"

#include <array>
#include <string>

#include "fooddb/append_rules.h"
#include "text/cp437.h"
#include "ui/banner.h"
#include "ui/colors.h"

namespace forkwise {

namespace {

// Rows 8 to 22, each from column 8, in UTF-8.
constexpr std::array<std::string_view, 15> kLastChanceBox = {
    "╔═════════════════════════════════════════════════════════════╗",
    "║                                                             ║",
    "║  LAST CHANCE TO MAKE A SERIOUS ERROR. THINK TWICE!          ║",
    "║                                                             ║",
    "║  1. WRITE THIS ENTRY TO THE DATA BASE AND DO ANOTHER        ║",
    "║                                                             ║",
    "║  2. WRITE THIS ENTRY TO THE DATA BASE AND GO TO MAINMENU    ║",
    "║                                                             ║",
    "║  3. ABORT THIS ENTRY AND TRY AGAIN                          ║",
    "║                                                             ║",
    "║  4. ABORT THIS ENTRY AND GO TO THE MAINMENU                 ║",
    "║                                                             ║",
    "║  7. TOTAL ABORT  EXIT TO SYSTEM  [BAIL OUT]                 ║",
    "║                                                             ║",
    "╚═════════════════════════════════════════════════════════════╝",
};
constexpr int kBoxTopRow = 8;
constexpr int kBoxColumn = 8;

// Counts glyphs, not bytes, because a box character takes three bytes in UTF-8: a text line of 63
// glyphs, two of them borders, is 61 + 6 = 67 bytes long. A line edited to another width stops the
// build.
constexpr bool box_lines_are_63_wide() {
  for (const auto line : kLastChanceBox) {
    if (glyph_count(line) != 63) return false;
  }
  return true;
}
static_assert(box_lines_are_63_wide());

// The pointer to member lets one loop fetch each listed text from whatever draft it is given.
struct ReviewColumn {
  std::string AppendDraft::*text;
  int column;
};

// Each draft text in row 7, under its header word.
constexpr std::array<ReviewColumn, 7> kReviewColumns = {{
    {&AppendDraft::name, 6},
    {&AppendDraft::unit, 29},
    {&AppendDraft::group, 39},
    {&AppendDraft::calories, 44},
    {&AppendDraft::protein, 54},
    {&AppendDraft::carbohydrate, 60},
    {&AppendDraft::fat, 66},
}};
constexpr int kReviewRow = 7;

constexpr std::string_view kDatabaseFull = "THE DATA BASE IS FULL.";
constexpr std::string_view kPressAnyKey = "PRESS ANY KEY TO CONTINUE.";
constexpr std::string_view kNotWritten = "THIS ENTRY WAS NOT WRITTEN TO THE DATA BASE.";
// A message line shorter than the row, so writing it never scrolls.
constexpr std::size_t kMessageWidth = 79;

// Waits for a key typed after the message, so the message is really seen.
void wait_for_any_key(Console& console) { console.wait_fresh_key(); }

// Leaves a shorter text whole. The result points into the caller's text, so it must be used while
// that text still exists.
std::string_view fit_row(std::string_view text) { return text.substr(0, kMessageWidth); }

}  // namespace

bool write_food_record(Console& console, FoodFile& file, std::string_view record) {
  // Rows 23 to 25 are free below the box; another copy of the program may
  // have filled the database since the room test.
  console.locate(23, 1);
  console.color(kTextColor);
  // The room test has already given its reason on rows 23 and 24 and waited for a key, so nothing
  // is added here.
  if (!room_for_another_food(console, file)) return false;
  const FoodFileResult result = file.append_record(record);
  if (result.ok) return true;
  console.color(kMessageColor);
  console.locate(23, 1);
  console.print_text(kNotWritten);
  console.locate(24, 1);
  if (result.name_taken) {
    console.print_text(kNameTakenMessage);
  } else {
    // Both arms become one temporary std::string that lives until print_text returns, so the view
    // from fit_row stays valid.
    console.print_text(fit_row(result.error.empty() ? "FORKBASE could not be written." : result.error));
  }
  console.locate(25, 1);
  console.print_text(kPressAnyKey);
  wait_for_any_key(console);
  console.color(kTextColor);
  return false;
}

void write_draft_line(Console& console, const AppendDraft& draft, int row) {
  console.locate(row, 1);
  for (const auto& [text, column] : kReviewColumns) {
    console.tab_to(column);
    console.print_text(draft.*text);
  }
}

void draw_last_chance_box(Console& console) {
  console.color(kExchangeColor);
  console.locate(5, 1);
  console.print_line(kDraftColumnHeader);
  console.color(kItemColor);
  console.print_line();
  console.print_line();
  for (std::size_t i = 0; i < kLastChanceBox.size(); ++i) {
    console.locate(kBoxTopRow + static_cast<int>(i), kBoxColumn);
    console.print_line(to_cp437(kLastChanceBox[i]));
  }
  console.color(kExchangeColor);
}

bool room_for_another_food(Console& console, FoodFile& file) {
  std::string error;
  const std::optional<std::uint64_t> length = file.length(&error);
  if (!length) {
    console.color(kMessageColor);
    console.print_line(fit_row(error.empty() ? "FORKBASE cannot be opened." : error));
    console.print_text(kPressAnyKey);
    wait_for_any_key(console);
    console.color(kTextColor);
    return false;
  }
  // The number the next record would get is worked out from the file's length. The limit itself
  // still passes; only a number above it means full.
  if (next_record_number(*length) <= kLastAppendRecord) return true;
  console.print_line(kDatabaseFull);
  console.print_text(kPressAnyKey);
  wait_for_any_key(console);
  return false;
}

AfterConfirm confirm_append(Console& console, FoodFile& file, const AppendDraft& draft) {
  // Built once, before any key is read, so choices 1 and 2 write the same record.
  const std::string record = build_food_record(draft);
  console.cls();
  draw_banner(console);
  draw_last_chance_box(console);
  write_draft_line(console, draft, kReviewRow);
  // Writing, aborting and leaving are answered only by a key pressed here.
  Key key = console.wait_fresh_key();
  for (;; key = console.wait_key()) {
    if (key == "1" || key == "2") {
      // After a failed write even choice 1 leads to the reload, not to another append.
      if (!write_food_record(console, file, record)) return AfterConfirm::kReloadDatabase;
      return key == "1" ? AfterConfirm::kAppendAgain : AfterConfirm::kReloadDatabase;
    }
    if (key == "3") return AfterConfirm::kAppendAgain;
    if (key == "4") return AfterConfirm::kReloadDatabase;
    if (key == "7") return AfterConfirm::kEndProgram;
    console.beep();
  }
}

}  // namespace forkwise
