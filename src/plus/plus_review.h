// forkplus's last screen: the new food's values and exchanges per unit, the
// proposed name, unit and group (each of which may be changed), and the
// choice to write it.
#pragma once

#include <string>

#include "fooddb/food_file.h"
#include "fooddb/food_record.h"
#include "fooddb/nutrients_file.h"
#include "platform/console.h"
#include "plus/usda_foods.h"

namespace forkwise {

enum class ReviewEnd {
  kWritten,         // 1: written; another food
  kWrittenAndExit,  // 2: written; the end
  kNotWritten,      // 1 or 2, but the write could not be done (said on the screen)
  kAnotherMeasure,  // 3
  kSearchAgain,     // 4
  kExit,            // 7: nothing written, the screen stays
};

struct ReviewResult {
  ReviewEnd end;
  AppendDraft draft;  // the entry as it stood
  std::string note;   // what went wrong beside a record written, if anything
};

// The food's values for one unit of the measure must fit the record (the
// measure list sees to it). The record is checked by the append's field
// rules (a name already in FORKBASE included: said at once when proposed,
// refused when typed or written) and written by the append's own write;
// the further nutrients of its unit then go to the person's own file of
// them. Where that cannot be written, the record stands and its further
// nutrients are not known, which the note says.
ReviewResult review_usda_entry(Console& console, FoodFile& file, NutrientsFile& nutrients,
                               const UsdaFoods& foods, const UsdaFood& food, const UsdaMeasure& measure);

// The entry first proposed for one unit of the measure, or nothing when its
// values do not fit the record.
std::optional<AppendDraft> proposed_entry(const UsdaFood& food, const UsdaMeasure& measure);

}  // namespace forkwise
