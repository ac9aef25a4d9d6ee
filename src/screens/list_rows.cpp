/*
 * Turns foods of the table into fixed-width text rows and picks which of them a list holds.
 * foods_in_group collects places in the table, and first_name_starting searches such a vector and
 * answers with an index into it, not with a place in the table. listed_food works out the values
 * that list_row then lays out.
 */
#include "screens/list_rows.h"

#include <array>

#include "fooddb/food_lookup.h"
#include "text/columns.h"
#include "text/number_format.h"

namespace forkwise {

namespace {

constexpr std::array<std::string_view, 7> kGroupNames = {"BREAD", "MEAT",  "FAT", "MILK",
                                                         "VEG.",  "FRUIT", "FREE"};

}  // namespace

ListedFood listed_food(const Food& food) {
  ListedFood listed;
  listed.entry = work_entry(food);
  listed.group = group_number(listed.entry);
  listed.exchanges = totals_of_one_unit(listed.entry).exchanges;
  return listed;
}

std::string_view group_name(int group) {
  // The range is tested before the subtraction: 0 would otherwise turn into a huge index.
  return group >= 1 && group <= 7 ? kGroupNames[static_cast<std::size_t>(group - 1)] : std::string_view{};
}

std::vector<int> foods_in_group(const FoodTable& table, int group) {
  std::vector<int> foods;
  for (int food = 0; food < table.food_count(); ++food) {
    // Group 0 takes a food without looking at its number, so one outside 1 to 7 still shows there.
    if (group == 0 || group_number(table.foods[static_cast<std::size_t>(food)].group) == group) {
      foods.push_back(food);
    }
  }
  return foods;
}

int first_name_starting(const FoodTable& table, const std::vector<int>& foods, std::string_view start) {
  // An empty start matches the first food, so callers test for it beforehand.
  const std::string wanted = lowercase_name(start);
  for (std::size_t i = 0; i < foods.size(); ++i) {
    const Food& food = table.foods[static_cast<std::size_t>(foods[i])];
    if (lowercase_name(food.shown_name()).starts_with(wanted)) return static_cast<int>(i);
  }
  return -1;
}

std::string list_row(const ListedFood& food) {
  const WorkEntry& e = food.entry;
  const Exchanges& x = food.exchanges;
  std::string row = left_aligned(e.name, 15) + " " + left_aligned(e.unit, 5) + " " +
                    left_aligned(group_name(food.group), 5);
  // A value too wide for its picture shows in the overflow form and pushes
  // the rest along; the row is cut so it never reaches column 80.
  row += " " + format_using("####", e.calories) + " " + format_using("##.#", e.protein) + " " +
         format_using("###.#", e.carbohydrate) + " " + format_using("##.#", e.fat) + " ";
  // The columns so far are 27 + 22 = 49; six fields of five bring the row to 79.
  for (const float exchange : {x.bread, x.meat, x.fat, x.milk, x.vegetable, x.fruit}) {
    row += format_using("###.#", exchange);
  }
  return left_aligned(row, kListRowWidth);
}

}  // namespace forkwise
