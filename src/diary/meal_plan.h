// FORKPLAN: the day's meal plan, a plain text file that a person or a
// dietitian writes and reads. One line a meal or snack, its name and its
// allowance of each exchange list:
//
//   # comments start with a number sign
//   carbohydrate portion: 15
//   glucose unit: mmol/L
//   glucose before meals: 4.4-7.2
//   glucose after meals: under 10
//   sodium: under 2300 mg
//   Breakfast: 2 bread, 1 fruit, 1 milk, 1 fat
//
// The glucose lines are the care team's to write: without them readings are
// in mg/dL and only a low is marked. So are the targets of the further
// nutrients (see nutrient_targets.h): without them none is set.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diary/glucose.h"
#include "diary/nutrient_targets.h"
#include "nutrition/totals.h"

namespace forkwise {

struct PlannedMeal {
  std::string name;     // code page 437, as the screens show it
  Exchanges allowance;  // exchanges of each list
  // The comment lines just before the meal's line and the comment at its
  // end, as written (UTF-8): the meal keeps them wherever the plan screen
  // moves it, and they go with it when it is taken out.
  std::vector<std::string> comments;
  std::string note;
};

struct MealPlan {
  static constexpr int kMaxMeals = 8;
  static constexpr int kMaxNameLength = 11;  // what the day screen's column holds
  static constexpr float kDefaultCarbPortion = 15;

  std::vector<PlannedMeal> meals;
  float carb_portion = kDefaultCarbPortion;  // grams of carbohydrate in one carb choice
  bool portion_written = false;              // its line is in the file (else it is carried or 15)
  std::string portion_note;                  // the comment at the end of its line
  GlucoseSettings glucose;
  // The comments at the end of the glucose lines: unit, before, after.
  std::array<std::string, 3> glucose_notes;
  NutrientTargets nutrient_targets;
  // The comment lines before the first meal, as written (UTF-8): a plan
  // written again keeps them at its top; and those after the last meal.
  std::vector<std::string> header;
  std::vector<std::string> footer;
};

struct PlanLineError {
  int line = 0;  // counted from 1
  std::string reason;
  bool operator==(const PlanLineError&) const = default;
};

struct PlanRead {
  MealPlan plan;  // every line that could be read; a refused line adds nothing
  std::vector<PlanLineError> errors;
};

// Reads a plan (UTF-8). The lists are bread, meat, fat, milk, vegetable and
// fruit, singular or plural, in any case and order; amounts are decimals.
// The settings (the carbohydrate portion and the other setting lines) start
// as `carried` has them: a plan from a later day keeps those it does not
// write again. Its meals are its own.
PlanRead read_plan(std::string_view text, const MealPlan& carried = {});

// The plan as read_plan reads it back: its header comments, the portion,
// the glucose lines, then one line a meal with its comments, the lists in
// the screens' order, none of 0 written; the comments that ended the plan
// last.
std::string plan_text(const MealPlan& plan);
// The same for a plan read after `carried`: the settings it keeps from that
// one are written only where its own lines wrote them.
std::string plan_text(const MealPlan& plan, const MealPlan& carried);

// A plan line's text without the blanks around it (spaces, tabs, a CR).
std::string_view trim_plan_text(std::string_view text);
bool is_plan_blank(char ch);

// A plan's settings without its meals or comments: what a plan from a later
// day starts with.
MealPlan carried_settings(const MealPlan& plan);

// The plan offered when a folder has none: it says it is an example.
std::string_view example_plan_text();

// True for a plan that still begins with the example's first line.
bool is_example_plan(const MealPlan& plan);

// An amount as a plan holds it, exchanges or the grams of a carb choice:
// "2", "1.5", ".5", "2.", digits with at most one point and at most
// kAmountPlaces after it, no sign. The plan screen takes what this reads.
inline constexpr int kAmountPlaces = 3;
std::optional<float> plan_amount(std::string_view text);

// An amount as a plan writes it: "2", "1.5", "0.5", never an exponent.
std::string amount_text(float amount);

// Whether a name is usable for a meal; the reason when it is not (empty
// when it is), for the plan screen as for the file.
std::string meal_name_refusal(std::string_view name);

// The same name in capitals and small letters alike.
bool same_meal_name(std::string_view a, std::string_view b);
// The form two names that are the same meal share, to index meals by.
std::string meal_name_key(std::string_view name);

}  // namespace forkwise
