// forkplus from its start to its end: search, food, measure, entry, write,
// as often as the user likes.
#pragma once

#include <string>

#include "fooddb/food_file.h"
#include "fooddb/nutrients_file.h"
#include "platform/console.h"
#include "platform/program.h"
#include "plus/plus_foods.h"
#include "plus/usda_foods.h"

namespace forkwise {

// Runs until the user leaves ("done" at the search, or choice 2 or 7 of the
// entry); ends with exit code 0 and the screen as it stands. The foods are
// got once the first screen is shown; when they cannot be read it ends with
// exit code 1, the reason in foods.error(). The further nutrients of each
// food written go to `nutrients`.
Ending run_forkplus(Console& console, FoodFile& file, NutrientsFile& nutrients, PlusFoods& foods);

// The same over foods at hand.
Ending run_forkplus(Console& console, FoodFile& file, NutrientsFile& nutrients, const UsdaFoods& foods);

}  // namespace forkwise
