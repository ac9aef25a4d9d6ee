/*
 * Turns a food's offered measures into fixed-width text rows, shows them as a list and gives back
 * the measure behind the row taken. The rows and the measures share one order, so the index from
 * the list serves for both. Title, food heading and key hint are drawn once; a refused measure
 * leads back to the list alone.
 */
#include "plus/plus_pick.h"

#include "plus/plus_list.h"
#include "plus/plus_proposal.h"
#include "plus/plus_screen.h"
#include "plus/usda_unit_values.h"
#include "ui/colors.h"

namespace forkwise {

namespace {

// The heading fills the two rows below this one, 6 and 7, clear of the list, which starts at row
// 9.
constexpr int kHeadingRow = 5;
constexpr int kColumn = 3;
constexpr int kWidth = 76;
constexpr int kGramsWidth = 12;

constexpr std::string_view kMeasureKeys =
    "Up Down PgUp PgDn Home End: MOVE   Enter: TAKE THIS MEASURE   Esc: FOODS";
constexpr std::string_view kTooMuch =
    "ONE UNIT OF THIS MEASURE IS TOO MUCH FOR ONE ENTRY: PICK A SMALLER ONE.";

// The description heading the list, below the title.
void draw_food_heading(Console& console, const UsdaFoods& foods, const UsdaFood& food) {
  write_field(console, kHeadingRow + 1, kColumn, kWidth, kNoteColor, food.description);
  const std::string_view group = foods.group_name(food.group);
  write_field(console, kHeadingRow + 2, kColumn, kWidth, kFrameColor,
              "USDA " + food.number + (group.empty() ? "" : "   " + std::string(group)));
}

}  // namespace

std::string measure_text(const UsdaMeasure& measure) {
  return milli_text(measure.amount) + " " + measure.name;
}

std::string grams_text(Milli grams) { return milli_text(grams) + " g"; }

std::optional<UsdaMeasure> pick_usda_measure(Console& console, const UsdaFoods& foods, const UsdaFood& food,
                                             int& choice) {
  const std::vector<UsdaMeasure> measures = offered_measures(food);
  std::vector<std::string> entries;
  for (const auto& measure : measures) {
    // Name and weight share the 76 columns: 64 for the name, cut or filled with blanks, and 12 for
    // the weight, set to the right. "28.35 g" has 7 characters, so 5 blanks go before it.
    std::string entry = measure_text(measure).substr(0, kWidth - kGramsWidth);
    entry.resize(kWidth - kGramsWidth, ' ');
    const std::string grams = grams_text(measure.grams);
    // The min keeps the unsigned subtraction from wrapping when a weight is longer than 12
    // characters.
    entries.push_back(
        entry + std::string(kGramsWidth - std::min<std::size_t>(kGramsWidth, grams.size()), ' ') + grams);
  }
  console.discard_typeahead();
  draw_plus_heading(console);
  draw_food_heading(console, foods, food);
  show_keys_hint(console, kMeasureKeys);
  const ListLayout layout{
      .top_row = 9, .rows = 13, .column = kColumn, .width = kWidth, .status_row = 23, .what = "MEASURES"};
  // `choice` stays on the refused entry, so the list comes back with the same highlight. The
  // offered measures always hold at least the grams entry, as the list needs.
  for (;;) {
    const std::optional<int> taken = pick_from_list(console, entries, layout, choice);
    if (!taken) return std::nullopt;
    const UsdaMeasure& measure = measures[static_cast<std::size_t>(*taken)];
    if (unit_values(food, measure.grams)) return measure;
    show_refusal_line(console, kTooMuch);
  }
}

}  // namespace forkwise
