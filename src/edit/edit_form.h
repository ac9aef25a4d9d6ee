// forkedit's change of one food: its seven fields asked one after another
// under the append's rules, each kept as it is by Enter alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "fooddb/food_record.h"
#include "fooddb/food_table.h"
#include "platform/console.h"

namespace forkwise {

// The record of the draft with the stored record's reserved characters kept.
std::string record_of_draft(const AppendDraft& draft, std::string_view stored);

// Asks for the seven fields of food `food` (its place in the table), stored
// as the record `stored`. A typed entry
// is tested by its field's rules, and a name by the other foods' names
// too; a refused entry is said on row 25 and asked again. "done" (and
// "DONE" where the append takes it) leaves the food as it was. Gives the
// new record when the user confirms it with "y", nothing when it is left,
// refused with "n", or no field changed.
std::optional<std::string> change_food(Console& console, const FoodTable& table, int food,
                                       std::string_view stored);

}  // namespace forkwise
