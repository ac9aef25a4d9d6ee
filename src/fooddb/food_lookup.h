// Finding a typed food name in the FoodTable, and similar names when it is not there.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fooddb/food_table.h"

namespace forkwise {

// "A" to "Z" become lower case; every other byte stays.
std::string lowercase_name(std::string_view text);
// The name padded with blanks to 15 characters (a longer one keeps its length).
std::string lookup_name(std::string_view lowered);
// The first food (its place in the table) whose name, in its field of 15,
// equals the lookup name exactly.
std::optional<std::size_t> find_food(const FoodTable& table, std::string_view lookup);
// Every name sharing the lookup name's first two characters, in table order,
// at most 75, each in its field of 15; nothing when there is none.
std::vector<std::string> similar_names(const FoodTable& table, std::string_view lookup);
// Every name that holds each word of the lookup name (parted by blanks)
// somewhere, in table order, at most 75: "2% milk" finds "milk 2%" and
// "buttermilk 2%". Nothing for a name of blanks or no such name.
std::vector<std::string> names_holding_words(const FoodTable& table, std::string_view lookup);

// Whether a stored name holds a typed word: inside it anywhere, or as a
// word of its own of three letters or more that the typed word begins with,
// a short form or a singular ("ital" holds "italian", "cookie" "cookies").
bool name_holds_word(std::string_view name, std::string_view word);
// Whether the name holds every word of the lookup name so.
bool name_holds_every_word(std::string_view name, std::string_view lookup);
// The names that hold one or more of the lookup name's words so, those
// holding the most first, each count in table order, at most 75: what
// "chocolate chip cookies" offers when no name holds all three.
std::vector<std::string> names_holding_most_words(const FoodTable& table, std::string_view lookup);

}  // namespace forkwise
