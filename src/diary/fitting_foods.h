// The foods that fit what is left of a meal, as a dietitian would offer
// them: the foods of each list left from that list's own group, the
// person's own foods (those the diary holds most often) first, pairs of
// foods that fill two lists at once, and sweets only where the plan leaves
// room for them and never before the rest.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "diary/food_diary.h"
#include "fooddb/food_table.h"
#include "nutrition/totals.h"
#include "nutrition/work_entry.h"

namespace forkwise {

struct FittingFood {
  WorkEntry entry;      // the food with the quantity that fits, as its quantity text
  Exchanges exchanges;  // what that quantity shows in a MEAL of it alone
  float distance = 0;   // the exchanges it leaves over or short, added up
};

// One food, or two that fill two lists at once.
struct FittingOffer {
  std::vector<FittingFood> foods;
  float distance = 0;  // of all its foods together
};

// The quantities a fitting food is offered in, in units of its measure.
inline constexpr float kFittingQuantities[] = {0.5f, 1, 1.5f, 2, 3};

// How many times the diary holds each food, by its name padded to 15.
std::map<std::string, int> times_eaten(const std::vector<DiaryEntry>& diary);

// A food mostly of sugar: of the bread group, with less than 1 g of protein
// for each 15 g of carbohydrate (sugar, soft drinks, candy, relish), which
// breads, crackers and cereals all pass.
bool is_sweet(const WorkEntry& food);

// At most `count` offers for what is left (below 0 counting as 0), each
// food in its closest quantity, in this order: the person's own foods of
// the lists left, from their own groups, the most eaten first; pairs of two
// such foods that fill two lists left; the other foods of those groups,
// the closest first; the foods of other groups; and last the sweets whose
// exchanges fit within what is left. Foods of no exchanges at all are never
// offered; the table's order decides among equals.
std::vector<FittingOffer> fitting_offers(const FoodTable& table, const Exchanges& left,
                                         const std::map<std::string, int>& eaten, int count);

}  // namespace forkwise
