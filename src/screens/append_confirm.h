// The last screen of the append: the new food under its column header, the
// five choices, and the write of its record; with the room test both the
// entry and the write rely on.
#pragma once

#include <string_view>

#include "fooddb/food_file.h"
#include "fooddb/food_record.h"
#include "platform/console.h"

namespace forkwise {

// Where the append goes once a choice is made.
enum class AfterConfirm {
  kAppendAgain,     // choices 1 and 3: the append from its notice
  kReloadDatabase,  // choices 2 and 4, and after a write that could not be done
  kEndProgram,      // choice 7: the screen stays as it is
};

// Shows the draft and waits for choice 1, 2, 3, 4 or 7 (any other key
// beeps). Choices 1 and 2 append the record; a write that cannot be done is
// said on the screen and leads to the reload, with the file as it was.
AfterConfirm confirm_append(Console& console, FoodFile& file, const AppendDraft& draft);

// Rows 5 to 22: the column header in colour 11, the box of choices in colour
// 4; leaves the colour at 11.
void draw_last_chance_box(Console& console);

// The header of the draft's columns, as the confirmation shows it.
inline constexpr std::string_view kDraftColumnHeader =
    "     FOOD NAME              UNITS   GROUP CALORIES PROTEIN CARB. FAT";

// The draft's texts on the row, each under its header word, in the current
// colour (an empty text writes nothing).
void write_draft_line(Console& console, const AppendDraft& draft, int row);

// The write of choices 1 and 2: the room test again (another copy of the
// program may have filled the database meanwhile), then one append of the
// whole record under the file's lock, flushed. False when it was not done,
// after saying why on rows 23 to 25 and waiting for a key.
bool write_food_record(Console& console, FoodFile& file, std::string_view record);

// True when FORKBASE has room for one more food. Otherwise says why from the
// cursor's row on ("THE DATA BASE IS FULL.", or why the file cannot be
// opened), waits for a key and gives false.
bool room_for_another_food(Console& console, FoodFile& file);

}  // namespace forkwise
