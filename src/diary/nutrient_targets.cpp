/*
 * Reads, writes and judges the targets for single nutrients. A plan line's name becomes an index
 * through target_nutrient, and that index goes along with the target in later calls, since the
 * target itself does not hold its nutrient. A target is a fixed amount or a share of the calories;
 * target_amount turns either into an amount for the day, which target_standing compares with the
 * day's total.
 */
#include "diary/nutrient_targets.h"

#include <algorithm>

#include "diary/meal_plan.h"
#include "fooddb/food_lookup.h"
#include "text/decimal.h"

namespace forkwise {

namespace {

constexpr std::string_view kUnder = "under";
constexpr std::string_view kAtLeast = "at least";
constexpr DecimalRule kTargetRule{Minus::kRefused, 3, 100000};
constexpr float kMaxPercent = 100;

// The kcal in a gram of a nutrient a share of the calories can be set for.
float kcal_per_gram(std::size_t nutrient) {
  if (nutrient == kSaturatedFat) return 9;
  if (nutrient == kSugars) return 4;
  // 0 marks a nutrient that takes no share. read_nutrient_target refuses a percent for it, which
  // keeps target_amount from dividing by 0.
  return 0;
}

}  // namespace

std::optional<std::size_t> target_nutrient(std::string_view name) {
  const std::string key = lowercase_name(trim_plan_text(name));
  if (key == "fiber") return kFibre;
  for (std::size_t i = 0; i < kExtraNutrientCount; ++i) {
    // The key is in small letters, so a name in kExtraNutrients must be too, or its line is taken
    // for a meal.
    if (key == kExtraNutrients[i].name) return i;
  }
  return std::nullopt;
}

std::optional<NutrientTarget> read_nutrient_target(std::size_t nutrient, std::string_view text,
                                                   std::string* why) {
  const std::string name(kExtraNutrients[nutrient].name);
  const std::string unit(kExtraNutrients[nutrient].unit);
  const bool shares = kcal_per_gram(nutrient) > 0;
  const auto refuse = [&]() -> std::optional<NutrientTarget> {
    if (why) {
      *why = "a target of " + name + " is under or at least an amount in " + unit + ", as in " + name +
             ": under " + (unit == "g" ? "25 g" : "2300 mg") +
             (shares ? ", or a share of the calories, as in under 10%" : "");
    }
    return std::nullopt;
  };
  NutrientTarget target;
  std::string rest = lowercase_name(trim_plan_text(text));
  // No blank is needed after the word. "Under 10%" for saturated fat leaves " 10%", then "10%",
  // then "10" with percent set.
  if (rest.rfind(kUnder, 0) == 0) {
    target.kind = TargetKind::kUnder;
    rest.erase(0, kUnder.size());
  } else if (rest.rfind(kAtLeast, 0) == 0) {
    target.kind = TargetKind::kAtLeast;
    rest.erase(0, kAtLeast.size());
  } else {
    return refuse();
  }
  std::string_view amount = trim_plan_text(rest);
  if (amount.size() > 1 && amount.back() == '%') {
    if (!shares) return refuse();
    target.percent = true;
    amount = trim_plan_text(amount.substr(0, amount.size() - 1));
  } else if (amount.size() > unit.size() && amount.substr(amount.size() - unit.size()) == unit) {
    // The unit may be missing, but a wrong one is refused: for a nutrient in g, "25 mg" loses its
    // "g" and leaves "25 m", which is no number.
    amount = trim_plan_text(amount.substr(0, amount.size() - unit.size()));
  }
  const std::optional<Decimal> value = whole_decimal(amount, kTargetRule);
  if (!value || (target.percent && value->as_float() > kMaxPercent)) return refuse();
  target.amount = value->as_float();
  return target;
}

std::string nutrient_target_text(std::size_t nutrient, const NutrientTarget& target) {
  std::string text(target.kind == TargetKind::kUnder ? kUnder : kAtLeast);
  text += " " + decimal_text(target.amount);
  // Writes the unit even where the line left it out, in a form read_nutrient_target accepts.
  return text + (target.percent ? "%" : " " + std::string(kExtraNutrients[nutrient].unit));
}

float target_amount(std::size_t nutrient, const NutrientTarget& target, float calories) {
  if (!target.percent) return target.amount;
  const float share = target.amount / 100;
  // Calories below 0 count as 0. For 10% of 2000 kcal this is 200 kcal, which makes about 22.2 g
  // of saturated fat or 50 g of sugars.
  const float kcal = share * std::max(0.0f, calories);
  return kcal / kcal_per_gram(nutrient);
}

TargetStanding target_standing(std::size_t nutrient, const NutrientTarget& target, const ExtraTotal& total,
                               float calories) {
  const float limit = target_amount(nutrient, target, calories);
  if (target.kind == TargetKind::kUnder) {
    // What is known already reaches it: the foods not known only add.
    if (total.amount >= limit && total.foods > 0) return TargetStanding::kNotMet;
    return total.complete() ? TargetStanding::kMet : TargetStanding::kNotKnown;
  }
  // More food can only raise the total, so a minimum once reached is met even if some foods are
  // not known; falling short is certain only when the total is complete.
  if (total.amount >= limit) return TargetStanding::kMet;
  return total.complete() ? TargetStanding::kNotMet : TargetStanding::kNotKnown;
}

}  // namespace forkwise
