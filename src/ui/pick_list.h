// A list to choose from, paged on the screen (forkplan's meal foods, the
// meals to copy, the fitting foods and the plan's meals), and the one-key
// questions the programs' screens ask.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "ui/colors.h"

namespace forkwise {

struct PickScreen {
  std::string title;     // row 1
  std::string subtitle;  // row 2
  std::string header;    // row 3, over the rows
  std::vector<std::string> rows;
  std::string keys;     // row 24: what the keys do
  std::string message;  // row 23, in red, until the next key
  std::string note;     // row 23, in yellow, when there is no message
  // The list's choice writes the diary: keys typed before it is shown are
  // thrown away, so only a key pressed while it is seen can choose.
  bool fresh_keys = false;
};

struct Picked {
  int row = 0;   // of rows; 0 when the list is empty
  char key = 0;  // the key that chose it, as typed (Enter is 13)
};

// A typed letter as its capital, any other key as it is.
char capital_key(char ch);

// Shows the rows from `start`, a highlight on the chosen one, the cursor
// keys, PgUp, PgDn, Home and End moving it; a key of `choosing` (letters in
// either case) chooses the highlighted row, Esc gives nothing, any other
// key beeps. With no rows only Esc and the keys of `without_rows` choose.
std::optional<Picked> pick_from_list(Console& console, const PickScreen& screen, int start,
                                     std::string_view choosing, std::string_view without_rows = {});

// Where a yes/no question stands and how it names its answers.
struct YesNoPlace {
  int row = 23;
  int color = kNoteColor;
  std::string_view answers = "Y/N";
};

// A question answered with one key: Y (true) or N, Esc (false), in either
// case; any other key rings the bell. Keys typed before it is shown never
// answer it.
bool ask_yes_no(Console& console, std::string_view question, const YesNoPlace& place = {});
// How many characters of a question ask_yes_no shows whole, beside its answers.
std::size_t yes_no_room(const YesNoPlace& place = {});

// Waits for any key with `text` on row 25.
void wait_for_key(Console& console, std::string_view text = "Press any key to go on.");

}  // namespace forkwise
