// The rules of the seven fields of a new food, the same wherever a food is
// entered: the append's dialogue and the companion tools.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "fooddb/food_file.h"
#include "fooddb/food_record.h"

namespace forkwise {

// What the first character of an entry (or, for the group, its value; for a
// number, the whole entry) must be.
enum class EntryTest {
  kLowerCaseFirst,  // the name: "a" to "z"; an empty name is asked again
  kUnitFirst,       // the unit: "1" to "9" or "."; an empty unit is refused
  kGroupValue,      // the group: a value 1 to 7; an empty group is refused
  kNumber,          // the four numbers: digits with at most one point; empty stands for 0
};

struct AppendField {
  std::string AppendDraft::*text;
  std::string_view prompt;
  int limit;
  std::string_view limit_text;  // what follows kTooLongMessage
  bool upper_case_quits;        // "DONE" as well as "done"
  EntryTest test;
};

inline constexpr AppendField kNameField{&AppendDraft::name,        "NAME OF THIS FOOD", 15, "15", true,
                                        EntryTest::kLowerCaseFirst};
inline constexpr AppendField kUnitField{&AppendDraft::unit,   "UNIT OF MEASURE", 5, "5.", true,
                                        EntryTest::kUnitFirst};
inline constexpr AppendField kGroupField{&AppendDraft::group,   "FOOD GROUP # ", 1, "1.", true,
                                         EntryTest::kGroupValue};
inline constexpr std::array<AppendField, 4> kNumberFields = {{
    {&AppendDraft::calories, "CALORIES", 4, "4.", true, EntryTest::kNumber},
    {&AppendDraft::protein, "PROTEIN", 2, "2.", false, EntryTest::kNumber},
    {&AppendDraft::carbohydrate, "CARBOHYDRATES", 3, "3.", false, EntryTest::kNumber},
    {&AppendDraft::fat, "FATS", 2, "2.", false, EntryTest::kNumber},
}};

inline constexpr std::string_view kLowerCaseMessage = "YOU MUST USE LOWER CASE LETTERS FOR INPUT.";
inline constexpr std::string_view kTooLongMessage = "THE NUMBER OF CHARACTERS FOR THIS ENTRY IS LIMITED TO ";
inline constexpr std::string_view kUnitNotNumberMessage =
    "THE FIRST CHARACTER FOR THIS ENTRY MUST BE A NUMBER.";
inline constexpr std::string_view kBogusGroupMessage = "BOGUS FOOD GROUP!";
inline constexpr std::string_view kNotNumberMessage = "YOU MUST USE NUMBERS FOR THE REMAINING ENTRIES.";
// A second food of a name could never be looked up: the lookup finds the first.
inline constexpr std::string_view kNameTakenMessage = "THIS FOOD IS ALREADY IN THE DATA BASE.";

enum class Refusal { kNotLowerCase, kTooLong, kUnitNotNumber, kBogusGroup, kNotNumber, kNameTaken };

// "done" always; "DONE" in the first four fields.
bool is_quit_word(const AppendField& field, std::string_view entry);

// Why the field refuses the entry, or nothing when it takes it. The length
// and the first character are tested (the group: its value; a number: all
// of it), in the order the append asks: the name's first letter before its
// length, the others' length first. An empty name is refused as not lower case (the
// append asks again without a message before it tests).
std::optional<Refusal> refusal(const AppendField& field, std::string_view entry);

// The message row 25 shows for the refusal ("...LIMITED TO " and the field's
// limit text for a length).
std::string refusal_message(const AppendField& field, Refusal why);

// Whether FORKBASE as it is now holds a food of that name. A file that
// cannot be read refuses nothing here: the write says what is wrong.
bool name_taken(FoodFile& file, std::string_view name);

// A FREE food (group 7) counts as no exchange wherever it is used, so one
// unit of it may hold no more than the exchange lists call free.
inline constexpr std::string_view kFreeGroup = "7";
inline constexpr double kFreeMostCalories = 20;
inline constexpr double kFreeMostCarbohydrate = 5;

// The group for a food too rich to be FREE, by what most of its energy comes
// from: "1" (BREAD) for carbohydrate, "2" (MEAT) for protein, "3" (FAT) for
// fat, and for calories from none of the three (a drink's alcohol, which
// the exchange lists count as fat).
std::string_view suggested_group(const AppendDraft& draft);

// Why a draft of group 7 cannot be FREE (more than 20 kcal or 5 g of
// carbohydrate a unit): the message names the limit and suggests a group.
// Empty when the draft is of another group or within the limit. APPEND,
// forkplus and forkedit refuse such a draft with it.
std::string free_limit_refusal(const AppendDraft& draft);

// The first field of the draft that breaks its rule, in entry order, and why.
struct DraftRefusal {
  const AppendField* field;
  Refusal why;
};
std::optional<DraftRefusal> draft_refusal(const AppendDraft& draft);

}  // namespace forkwise
