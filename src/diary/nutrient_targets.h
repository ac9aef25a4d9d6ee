// The care team's targets for the further nutrients, as FORKPLAN sets them,
// one line each, beside the meals:
//
//   sodium: under 2300 mg
//   fibre: at least 25 g
//   saturated fat: under 10%
//
// an amount in the nutrient's unit (which may be left out), or for saturated
// fat and sugars a share of the day's calories. Forkwise sets none by
// itself: without a line, a nutrient is only shown.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "fooddb/extra_nutrients.h"
#include "nutrition/extra_totals.h"

namespace forkwise {

enum class TargetKind { kUnder, kAtLeast };

struct NutrientTarget {
  TargetKind kind = TargetKind::kUnder;
  float amount = 0;      // in the nutrient's unit, or percent of the calories
  bool percent = false;  // a share of the calories
  bool operator==(const NutrientTarget&) const = default;
};

struct NutrientTargets {
  std::array<std::optional<NutrientTarget>, kExtraNutrientCount> targets{};
  std::array<std::string, kExtraNutrientCount> notes{};  // the comments at the end of their lines
  bool operator==(const NutrientTargets&) const = default;
};

// The nutrient a plan line's name stands for, in any case ("Sodium",
// "fiber" as well as "fibre"), or nothing.
std::optional<std::size_t> target_nutrient(std::string_view name);

// The target a line gives after its colon, or nothing with the reason.
std::optional<NutrientTarget> read_nutrient_target(std::size_t nutrient, std::string_view text,
                                                   std::string* why);

// The target as a plan writes it: "under 2300 mg", "at least 25 g", "under 10%".
std::string nutrient_target_text(std::size_t nutrient, const NutrientTarget& target);

// How a day stands against a target: met, not met, or not known while foods
// that do not know the nutrient could still tip it.
enum class TargetStanding { kMet, kNotMet, kNotKnown };

// The amount a target comes to for a day of `calories` (a share of the
// calories is grams of that nutrient's energy: 9 kcal a gram of fat, 4 of
// sugars).
float target_amount(std::size_t nutrient, const NutrientTarget& target, float calories);

TargetStanding target_standing(std::size_t nutrient, const NutrientTarget& target, const ExtraTotal& total,
                               float calories);

}  // namespace forkwise
