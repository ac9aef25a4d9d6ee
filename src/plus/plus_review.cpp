#include "plus/plus_review.h"

#include <array>
#include <string>

#include "fooddb/append_rules.h"
#include "fooddb/food_table.h"
#include "nutrition/extra_totals.h"
#include "nutrition/totals.h"
#include "nutrition/work_entry.h"
#include "plus/plus_pick.h"
#include "plus/plus_proposal.h"
#include "plus/plus_screen.h"
#include "plus/usda_unit_values.h"
#include "screens/append_confirm.h"
#include "screens/totals_screens.h"
#include "ui/colors.h"

namespace forkwise {

namespace {

constexpr int kCaptionRow = 4;
constexpr int kCaptionColumn = 28;
constexpr int kSourceRow = 12;  // inside the empty box under the totals
constexpr int kMeasureRow = 14;
constexpr int kHeaderRow = 15;
constexpr int kDraftRow = 16;
constexpr int kExtrasRow = 17;  // their names; the values of one unit below
constexpr int kExtrasColumn = 6;
constexpr int kExtrasWidth = 12;
constexpr int kChoicesRow = 19;
constexpr int kChoicesColumn = 8;
constexpr int kInputRow = 24;

constexpr std::array<std::string_view, 5> kChoices = {
    "N. CHANGE THE NAME      U. CHANGE THE UNIT      G. CHANGE THE GROUP",
    "1. WRITE THIS ENTRY TO THE DATA BASE AND DO ANOTHER",
    "2. WRITE THIS ENTRY TO THE DATA BASE AND EXIT",
    "3. ABORT THIS ENTRY AND PICK ANOTHER MEASURE",
    "4. ABORT THIS ENTRY AND SEARCH AGAIN      7. EXIT TO SYSTEM",
};
constexpr std::array<std::string_view, kExtraNutrientCount> kExtraHeads = {
    "FIBRE", "SUGARS", "SAT. FAT", "SODIUM", "POTASSIUM", "CHOLESTEROL"};
constexpr std::string_view kGroupList = "1:BREAD 2:MEAT 3:FAT 4:MILK 5:VEG. 6:FRUIT 7:FREE";

// One unit of the food as forkwise will read it back from the record, and
// its exchanges by forkwise's own arithmetic.
Totals totals_per_unit(const AppendDraft& draft) {
  return totals_of_one_unit(work_entry(food_of_record(build_food_record(draft))));
}

// The further nutrients of one unit, each "not known" where the food data
// does not give it.
void write_extras(Console& console, const ExtraNutrients& extras) {
  for (std::size_t i = 0; i < kExtraNutrientCount; ++i) {
    const int column = kExtrasColumn + static_cast<int>(i) * kExtrasWidth;
    write_field(console, kExtrasRow, column, kExtrasWidth, kFrameColor, kExtraHeads[i]);
    write_field(console, kExtrasRow + 1, column, kExtrasWidth, kExchangeColor,
                extras.known(i) ? extra_amount_text(i, extras.value(i)) : "not known");
  }
}

void draw_review(Console& console, const UsdaFoods& foods, const UsdaFood& food, const UsdaMeasure& measure,
                 const AppendDraft& draft) {
  draw_plus_banner(console);
  draw_total_box(console);
  write_field(console, kCaptionRow, 1, 79, kTextColor, "");
  write_field(console, kCaptionRow, kCaptionColumn, 79 - kCaptionColumn + 1, kMessageColor,
              draft.name + "  " + draft.unit);
  show_totals(console, totals_per_unit(draft), 0);
  write_field(console, kSourceRow, 3, 76, kNoteColor, "USDA " + food.number + "  " + food.description);
  const std::string_view group = foods.group_name(food.group);
  write_field(console, kMeasureRow, 3, 76, kFrameColor,
              "ONE UNIT: " + measure_text(measure) + " = " + grams_text(measure.grams) +
                  (group.empty() ? "" : "    " + std::string(group)));
  console.color(kExchangeColor);
  console.locate(kHeaderRow, 1);
  console.print_text(kDraftColumnHeader);
  write_draft_line(console, draft, kDraftRow);
  write_extras(console, unit_extras(food, measure.grams));
  for (std::size_t i = 0; i < kChoices.size(); ++i) {
    write_field(console, kChoicesRow + static_cast<int>(i), kChoicesColumn, 72, kItemColor, kChoices[i]);
  }
  console.color(kTextColor);
}

// Asks for the field on row 24. An empty answer, or the quit word, keeps
// what stands; a refused one keeps it too and gives the append's message.
std::string change_field(Console& console, FoodFile& file, const AppendField& field, AppendDraft& draft) {
  write_field(console, kInputRow, 1, 79, kTextColor, "");
  console.locate(kInputRow, 1);
  const std::string entry = console.input_text(field.prompt, Ask::kQuestion, AfterEnter::kStay);
  if (entry.empty() || is_quit_word(field, entry)) return {};
  std::optional<Refusal> why = refusal(field, entry);
  if (!why && &field == &kNameField && name_taken(file, entry)) why = Refusal::kNameTaken;
  if (why) return refusal_message(field, *why);
  draft.*field.text = entry;
  return {};
}

constexpr std::string_view kNoSuchMeasure =
    "TYPE AN AMOUNT OF ONE OF THIS FOOD'S MEASURES: 2 tbs, 0.5 cup, 30 g, 1 oz.";
constexpr std::string_view kUnitTooMuch =
    "ONE UNIT OF THAT IS TOO MUCH FOR ONE ENTRY: TYPE A SMALLER AMOUNT.";

// A new unit is an amount of one of the food's measures: the values of one
// unit follow from its weight, and so does the group where the user has not
// chosen one. An empty answer, or the quit word, keeps what stands; a text
// that names no measure, or a unit too large for the record, is refused.
std::string change_unit(Console& console, const UsdaFood& food, UsdaMeasure& measure, AppendDraft& draft,
                        bool group_chosen) {
  write_field(console, kInputRow, 1, 79, kTextColor, "");
  console.locate(kInputRow, 1);
  const std::string entry = console.input_text(kUnitField.prompt, Ask::kQuestion, AfterEnter::kStay);
  if (entry.find_first_not_of(' ') == std::string::npos || is_quit_word(kUnitField, entry)) return {};
  const std::optional<UsdaMeasure> typed = typed_measure(offered_measures(food), entry);
  if (!typed) return std::string(kNoSuchMeasure);
  const std::optional<AppendDraft> derived = proposed_entry(food, *typed);
  if (!derived) return std::string(kUnitTooMuch);
  if (const auto why = refusal(kUnitField, derived->unit)) return refusal_message(kUnitField, *why);
  measure = *typed;
  draft.unit = derived->unit;
  draft.calories = derived->calories;
  draft.protein = derived->protein;
  draft.carbohydrate = derived->carbohydrate;
  draft.fat = derived->fat;
  if (!group_chosen) draft.group = derived->group;
  return {};
}

// Why the draft cannot be written as it stands, or the empty text.
std::string draft_problem(FoodFile& file, const AppendDraft& draft) {
  if (const auto why = draft_refusal(draft)) return refusal_message(*why->field, why->why);
  if (std::string why = free_limit_refusal(draft); !why.empty()) return why;
  if (name_taken(file, draft.name)) return refusal_message(kNameField, Refusal::kNameTaken);
  return {};
}

}  // namespace

std::optional<AppendDraft> proposed_entry(const UsdaFood& food, const UsdaMeasure& measure) {
  const std::optional<UnitValues> values = unit_values(food, measure.grams);
  if (!values) return std::nullopt;
  return AppendDraft{proposed_name(food.description),
                     proposed_unit(measure),
                     proposed_group(food, *values),
                     values->calories,
                     values->protein,
                     values->carbohydrate,
                     values->fat};
}

ReviewResult review_usda_entry(Console& console, FoodFile& file, NutrientsFile& nutrients,
                               const UsdaFoods& foods, const UsdaFood& food,
                               const UsdaMeasure& proposed_measure) {
  UsdaMeasure measure = proposed_measure;
  AppendDraft draft = proposed_entry(food, measure).value_or(AppendDraft{});
  bool group_chosen = false;
  // A proposed name already in the database is said at once, to be changed.
  std::string message = draft_problem(file, draft);
  for (;;) {
    draw_review(console, foods, food, measure, draft);
    if (!message.empty()) show_refusal_line(console, message);
    message.clear();
    // Writing, aborting and leaving are answered only by a key pressed here.
    const Key key = console.wait_fresh_key();
    if (key == "n" || key == "N") {
      message = change_field(console, file, kNameField, draft);
    } else if (key == "u" || key == "U") {
      message = change_unit(console, food, measure, draft, group_chosen);
    } else if (key == "g" || key == "G") {
      write_field(console, 25, 1, 79, kTextColor, kGroupList);
      const std::string group = draft.group;
      message = change_field(console, file, kGroupField, draft);
      group_chosen = group_chosen || draft.group != group;
    } else if (key == "1" || key == "2") {
      message = draft_problem(file, draft);
      if (!message.empty()) continue;
      // The write says what stops it on rows 23 to 25, below the choices.
      for (int row = kInputRow - 1; row <= 25; ++row) write_field(console, row, 1, 79, kTextColor, "");
      if (!write_food_record(console, file, build_food_record(draft)))
        return {ReviewEnd::kNotWritten, draft, {}};
      const ExtraNutrients extras = unit_extras(food, measure.grams);
      const Food written = food_of_record(build_food_record(draft));
      const NutrientsFile::Written kept =
          nutrients.change([&](NutrientsTable& table) { table.put(food_nutrients(written, extras)); });
      // The search screen says so, rather than an end that nobody reads.
      if (!kept.ok)
        return {ReviewEnd::kWritten, draft, "ITS FURTHER NUTRIENTS ARE NOT KNOWN: " + kept.message};
      return {key == "1" ? ReviewEnd::kWritten : ReviewEnd::kWrittenAndExit, draft, {}};
    } else if (key == "3") {
      return {ReviewEnd::kAnotherMeasure, draft, {}};
    } else if (key == "4") {
      return {ReviewEnd::kSearchAgain, draft, {}};
    } else if (key == "7") {
      return {ReviewEnd::kExit, draft, {}};
    } else {
      console.beep();
    }
  }
}

}  // namespace forkwise
