/*
 * Draws a paged list and asks one-key questions, holding the program until a key it accepts
 * arrives. Between keys pick_from_list remembers the chosen index and whether this is the first
 * pass, and it redraws the whole screen from them, so page and highlight always agree. Lists,
 * messages and yes/no questions go through put, which cuts at 79 characters. Nothing is kept from
 * one call to the next.
 */
#include "ui/pick_list.h"

#include <algorithm>

#include "text/columns.h"
#include "ui/clear_rows.h"
#include "ui/colors.h"
#include "ui/put_text.h"

namespace forkwise {

namespace {

// Eighteen list rows fill screen rows 4 to 21 and leave row 22 for the page count; a larger
// kPageRows would push that count onto the message row.
constexpr int kTitleRow = 1;
constexpr int kSubtitleRow = 2;
constexpr int kHeaderRow = 3;
constexpr int kFirstRow = 4;
constexpr int kPageRows = 18;
constexpr int kMessageRow = 23;
constexpr int kKeysRow = 24;
constexpr int kRowWidth = 79;

bool among(std::string_view keys, char ch) {
  return std::any_of(keys.begin(), keys.end(),
                     [ch](char key) { return capital_key(key) == capital_key(ch); });
}

// A row from its start, cut before column 80.
void put(Console& console, int row, int color, std::string_view text) {
  put_text(console, row, 1, color, text.substr(0, kRowWidth));
}

// A message, a note or a question: in whole words.
void put_message(Console& console, int row, int color, std::string_view text) {
  put(console, row, color, whole_words(text, kRowWidth));
}

}  // namespace

// Only a to z change, so Esc, Enter and digits can be compared after the call as before it.
char capital_key(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

std::optional<Picked> pick_from_list(Console& console, const PickScreen& screen, int start,
                                     std::string_view choosing, std::string_view without_rows) {
  const int count = static_cast<int>(screen.rows.size());
  // The inner max keeps the upper bound at 0 for an empty list, since clamp needs its bounds in
  // order.
  int chosen = std::clamp(start, 0, std::max(0, count - 1));
  bool first = true;
  for (;;) {
    console.color(kTextColor, kScreenBackground);
    console.cls();
    put(console, kTitleRow, kNoteColor, screen.title);
    put(console, kSubtitleRow, kTextColor, screen.subtitle);
    put(console, kHeaderRow, kFrameColor, screen.header);
    // Integer division finds the page's first row: chosen 20 gives top 18, and the highlight lands
    // on screen row 6.
    const int top = chosen / kPageRows * kPageRows;
    for (int row = top; row < std::min(count, top + kPageRows); ++row) {
      std::string text = screen.rows[static_cast<std::size_t>(row)];
      text.resize(kRowWidth, ' ');
      put(console, kFirstRow + row - top, row == chosen ? kHighlightColor : kTextColor, text);
    }
    if (count > kPageRows) {
      // The page total rounds up: 40 rows give 57 / 18, so 3 pages.
      put(console, kFirstRow + kPageRows, kFrameColor,
          "page " + std::to_string(top / kPageRows + 1) + " of " +
              std::to_string((count + kPageRows - 1) / kPageRows));
    }
    if (first && !screen.message.empty()) {
      put_message(console, kMessageRow, kMessageColor, screen.message);
    } else if (!screen.note.empty()) {
      put_message(console, kMessageRow, kNoteColor, screen.note);
    }
    put(console, kKeysRow, kFrameColor, screen.keys);
    console.color(kTextColor);

    const Key key = first && screen.fresh_keys ? console.wait_fresh_key() : console.wait_key();
    first = false;
    if (is_extended(key)) {
      switch (key_code(key)) {
        case scan::kUp: chosen = std::max(0, chosen - 1); break;
        case scan::kDown: chosen = std::min(std::max(0, count - 1), chosen + 1); break;
        case scan::kPgUp: chosen = std::max(0, chosen - kPageRows); break;
        // A page move keeps the place within the page, except at the ends: from 5 in a list of 20
        // it stops at 19, not 23.
        case scan::kPgDn: chosen = std::min(std::max(0, count - 1), chosen + kPageRows); break;
        case scan::kHome: chosen = 0; break;
        case scan::kEnd: chosen = std::max(0, count - 1); break;
        default: console.beep();
      }
      continue;
    }
    const char ch = key.empty() ? 0 : key.front();
    if (ch == kEsc) return std::nullopt;
    // With rows present, the keys of both sets are accepted.
    if (among(count > 0 ? choosing : without_rows, ch) || (count > 0 && among(without_rows, ch)))
      return Picked{chosen, ch};
    console.beep();
  }
}

// Must match the two blanks and the answers that ask_yes_no appends: "Y/N" leaves 74 characters.
std::size_t yes_no_room(const YesNoPlace& place) { return kRowWidth - 2 - place.answers.size(); }

bool ask_yes_no(Console& console, std::string_view question, const YesNoPlace& place) {
  clear_row(console, place.row);
  const std::string answers = "  " + std::string(place.answers);
  put(console, place.row, place.color, whole_words(question, yes_no_room(place)) + answers);
  console.color(kTextColor);
  for (Key key = console.wait_fresh_key();; key = console.wait_key()) {
    // A two-character key becomes 0, so it only beeps.
    const char ch = key.size() == 1 ? capital_key(key.front()) : 0;
    if (ch == 'Y') return true;
    if (ch == 'N' || ch == kEsc) return false;
    console.beep();
  }
}

void wait_for_key(Console& console, std::string_view text) {
  console.locate(25, 1);
  console.color(kFrameColor);
  console.print_text(text);
  console.color(kTextColor);
  console.wait_key();
}

}  // namespace forkwise
