// Finding the USDA foods a few typed words mean, the likeliest first: what
// forkplus lists for its search words and prints for --search.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plus/usda_foods.h"

namespace forkwise {

// The foods whose description holds every word of `words` (separated by
// blanks), in any case, as indexes into foods.foods, the likeliest first. A
// word counts where it begins a word of the description ("rice" in "Rice,
// brown"); only a word that begins none of them may be found inside one
// ("miso" finds "Miso", not the "semisoft" of a goat cheese), and two words
// typed one after the other count where they begin a word together ("soy
// milk" in "Soymilk"). An everyday
// word of foods.words, typed whole, also finds the descriptions where one
// of its USDA wordings begins a word ("oatmeal": "cereals, oats"; "baked":
// "roasted" or "dry heat"), and so does an everyday name of several words
// typed whole one after the other ("cold cuts": "luncheon meat"). A food the
// shipped database has a name for is found by that name, or by words that
// begin its words, whatever its description says. The order:
//   1. the foods the shipped database calls by the words typed ("brown rice"),
//      in the order typed before in another ("milk chocolate" is the candy);
//   2. the foods a description is about: its first words are a typed word
//      (or its plural), or it holds the wording an everyday word stands for
//      (not one for how it was cooked);
//      then those whose first words begin with one;
//   3. the foods the shipped database has a name for whose words the words
//      typed begin ("brown ri");
//   4. the words found earlier in the description, counted in its words
//      ("Oil, olive" before "Oil, corn, peanut, and olive");
//   5. cooked or prepared forms before those neither, and both before raw
//      or dry ones, unless a word typed names a form ("raw");
//   6. fewer words found only inside a word; the shorter description; the
//      file's order.
// No words, no foods. Pure and quick enough to run at every key typed.
std::vector<int> search_usda_foods(const UsdaFoods& foods, std::string_view words);

// Reads from the file's text (see parse_usda_foods) only the foods a search
// of `words` may find, every one of those: search_usda_foods of the same
// words over them lists the same foods in the same order as over them all.
// For one search, it spares reading thousands of foods it cannot find.
std::optional<UsdaFoods> parse_usda_foods_for_search(std::string_view text, std::string_view words,
                                                     std::string* error);

}  // namespace forkwise
