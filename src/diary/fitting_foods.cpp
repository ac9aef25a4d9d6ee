#include "diary/fitting_foods.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "diary/day_figures.h"
#include "diary/exchange_lists.h"
#include "diary/meal_plan.h"

namespace forkwise {

namespace {

constexpr float kLeftEnough = 0.05f;  // a list that shows as left at all
constexpr float kPairLeft = 0.5f;     // a list left enough to be filled by a food of its own
constexpr int kPairCandidates = 3;    // foods of each list tried in pairs
constexpr int kPairs = 4;             // pairs offered in all
constexpr int kPairsOfAFood = 2;      // pairs one food is offered in, at most
constexpr float kSweetProtein = 15;   // grams of carbohydrate a sweet has for each gram of protein, at least

// The list a food group's own foods fill: bread to fruit, none for free foods.
std::optional<int> own_list(int group) {
  if (group < 1 || group > kListCount) return std::nullopt;
  return group - 1;
}

float distance_to(const Exchanges& left, const Exchanges& given) {
  float distance = 0;
  for (int list = 0; list < kListCount; ++list)
    distance += std::fabs(list_amount(left, list) - list_amount(given, list));
  return distance;
}

// Whether the food gives no list more than is left of it.
bool within(const FittingFood& fit, const Exchanges& left) {
  for (int list = 0; list < kListCount; ++list) {
    if (list_amount(fit.exchanges, list) > list_amount(left, list) + kLeftEnough) return false;
  }
  return true;
}

// The food in the quantity closest to `left` (of those `within` it, for a
// sweet); none when no quantity of it counts as an exchange, or none fits.
std::optional<FittingFood> closest(const Food& food, const Exchanges& left, bool only_within = false) {
  std::optional<FittingFood> best;
  for (const float quantity : kFittingQuantities) {
    FittingFood fit{work_entry(food), {}, 0};
    fit.entry.quantity_text = amount_text(quantity);
    fit.exchanges = evaluate_foods({&fit.entry}).exchanges;
    float total = 0;
    for (int list = 0; list < kListCount; ++list) total += list_amount(fit.exchanges, list);
    if (total <= 0) return std::nullopt;
    if (only_within && !within(fit, left)) continue;
    fit.distance = distance_to(left, fit.exchanges);
    if (!best || fit.distance < best->distance) best = std::move(fit);
  }
  return best;
}

// Whether the food's exchanges are mostly of the list its group fills, and
// that list is left: bread for bread, not the breading of fried chicken.
bool fills_own_list(const FittingFood& fit, const Exchanges& left) {
  const std::optional<int> list = own_list(group_number(fit.entry));
  if (!list || list_amount(left, *list) < kLeftEnough) return false;
  float total = 0;
  for (int other = 0; other < kListCount; ++other) total += list_amount(fit.exchanges, other);
  return list_amount(fit.exchanges, *list) * 2 >= total;
}

enum class Rank { kOwnEaten, kPair, kOwnGroup, kOther, kSweet };

struct Ranked {
  FittingOffer offer;
  Rank rank;
  int eaten = 0;  // times the diary holds it (the fewer of a pair's two)
};

int times(const std::map<std::string, int>& eaten, const WorkEntry& food) {
  const auto found = eaten.find(food.name);
  return found == eaten.end() ? 0 : found->second;
}

// The foods of list `list`'s own group that a pair may take, each in the
// quantity that fills that list: the person's own first, then the closest.
std::vector<Ranked> pair_candidates(const FoodTable& table, const Exchanges& left, int list,
                                    const std::map<std::string, int>& eaten) {
  Exchanges only;
  list_amount(only, list) = list_amount(left, list);
  std::vector<Ranked> found;
  for (const Food& food : table.foods) {
    if (own_list(group_number(food.group)) != list) continue;
    std::optional<FittingFood> fit = closest(food, only);
    if (!fit || is_sweet(fit->entry) || !fills_own_list(*fit, left)) continue;
    const int count = times(eaten, fit->entry);
    const float distance = fit->distance;
    found.push_back({{{std::move(*fit)}, distance}, Rank::kPair, count});
  }
  std::stable_sort(found.begin(), found.end(), [](const Ranked& x, const Ranked& y) {
    if (x.eaten != y.eaten) return x.eaten > y.eaten;
    return x.offer.distance < y.offer.distance;
  });
  if (found.size() > static_cast<std::size_t>(kPairCandidates)) found.resize(kPairCandidates);
  return found;
}

// Each pair of a food of one list and one of another, with the distance
// of the two together from what is left.
void add_pairs(std::vector<Ranked>& pairs, const Exchanges& left, const std::vector<Ranked>& firsts,
               const std::vector<Ranked>& seconds) {
  for (const Ranked& first : firsts) {
    for (const Ranked& second : seconds) {
      const FittingFood& a = first.offer.foods.front();
      const FittingFood& b = second.offer.foods.front();
      pairs.push_back({{{a, b}, distance_to(left, a.exchanges + b.exchanges)},
                       Rank::kPair,
                       std::min(first.eaten, second.eaten)});
    }
  }
}

// One's own foods first, then the closest.
bool before(const Ranked& x, const Ranked& y) {
  if ((x.eaten > 0) != (y.eaten > 0)) return x.eaten > 0;
  return x.offer.distance < y.offer.distance;
}

}  // namespace

std::map<std::string, int> times_eaten(const std::vector<DiaryEntry>& diary) {
  std::map<std::string, int> eaten;
  for (const DiaryEntry& entry : diary) ++eaten[entry.food.name];
  return eaten;
}

bool is_sweet(const WorkEntry& food) {
  return group_number(food) == 1 && food.carbohydrate > 0 && food.protein * kSweetProtein < food.carbohydrate;
}

std::vector<FittingOffer> fitting_offers(const FoodTable& table, const Exchanges& wanted,
                                         const std::map<std::string, int>& eaten, int count) {
  const Exchanges left = floored_at_zero(wanted);
  std::vector<Ranked> ranked;
  for (const Food& food : table.foods) {
    std::optional<FittingFood> fit;
    Rank rank = Rank::kOther;
    const std::optional<int> own = own_list(group_number(food.group));
    if (is_sweet(work_entry(food))) {
      // A sweet only in a quantity the plan has room for.
      fit = closest(food, left, true);
      rank = Rank::kSweet;
    } else if (own && list_amount(left, *own) >= kLeftEnough) {
      // A food of a list left is measured by how well it fills that list
      // alone: chicken for the meat, not nuggets that are bread and fat too.
      Exchanges only;
      list_amount(only, *own) = list_amount(left, *own);
      fit = closest(food, only);
      if (fit && fills_own_list(*fit, left)) {
        rank = times(eaten, fit->entry) > 0 ? Rank::kOwnEaten : Rank::kOwnGroup;
      } else {
        fit = closest(food, left);
      }
    } else {
      fit = closest(food, left);
    }
    if (!fit) continue;
    const int times_had = times(eaten, fit->entry);
    const float distance = fit->distance;
    ranked.push_back({{{std::move(*fit)}, distance}, rank, times_had});
  }
  std::vector<std::vector<Ranked>> candidates(kListCount);
  for (int list = 0; list < kListCount; ++list) {
    if (list_amount(left, list) >= kPairLeft)
      candidates[static_cast<std::size_t>(list)] = pair_candidates(table, left, list, eaten);
  }
  std::vector<Ranked> pairs;
  for (std::size_t a = 0; a < candidates.size(); ++a) {
    for (std::size_t b = a + 1; b < candidates.size(); ++b)
      add_pairs(pairs, left, candidates[a], candidates[b]);
  }
  std::stable_sort(pairs.begin(), pairs.end(), before);
  // The best pairs, no food in more than two of them.
  std::map<std::string, int> in_pairs;
  int taken = 0;
  for (Ranked& pair : pairs) {
    if (taken == kPairs) break;
    const std::string& a = pair.offer.foods[0].entry.name;
    const std::string& b = pair.offer.foods[1].entry.name;
    if (in_pairs[a] == kPairsOfAFood || in_pairs[b] == kPairsOfAFood) continue;
    ++in_pairs[a];
    ++in_pairs[b];
    ++taken;
    ranked.push_back(std::move(pair));
  }
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& x, const Ranked& y) {
    if (x.rank != y.rank) return x.rank < y.rank;
    if (x.rank == Rank::kOwnEaten && x.eaten != y.eaten) return x.eaten > y.eaten;
    if (x.rank == Rank::kPair) return before(x, y);
    return x.offer.distance < y.offer.distance;
  });
  // The other foods of the lists left take turns, list by list, so that
  // each list has its closest foods on the first page.
  const auto own_group = std::equal_range(ranked.begin(), ranked.end(), Ranked{{}, Rank::kOwnGroup, 0},
                                          [](const Ranked& x, const Ranked& y) { return x.rank < y.rank; });
  std::array<int, kListCount> seen{};
  std::vector<std::pair<int, Ranked*>> turns;
  for (auto it = own_group.first; it != own_group.second; ++it) {
    const int list = own_list(group_number(it->offer.foods.front().entry)).value_or(0);
    turns.emplace_back(seen[static_cast<std::size_t>(list)]++, &*it);
  }
  std::stable_sort(turns.begin(), turns.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<Ranked> in_turn;
  for (const auto& turn : turns) in_turn.push_back(std::move(*turn.second));
  std::move(in_turn.begin(), in_turn.end(), own_group.first);
  std::vector<FittingOffer> offers;
  for (Ranked& r : ranked) {
    if (static_cast<int>(offers.size()) == count) break;
    offers.push_back(std::move(r.offer));
  }
  return offers;
}

}  // namespace forkwise
