// The foods of FORKBASE as the companion tools list them: one row a food
// with its unit, group, the four nutrients per unit and the exchanges of one
// unit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fooddb/food_table.h"
#include "nutrition/totals.h"
#include "nutrition/work_entry.h"

namespace forkwise {

// A food of the table with its exchanges worked out.
struct ListedFood {
  WorkEntry entry;  // name, unit and values per unit, as the food list reads them
  int group = 0;    // its FoodGroup, 1 to 7 (another number where the file holds one)
  Exchanges exchanges;
};

ListedFood listed_food(const Food& food);

// "BREAD", "MEAT", "FAT", "MILK", "VEG.", "FRUIT", "FREE" for the groups 1 to
// 7; empty for any other number.
std::string_view group_name(int group);

// The foods (their places in the table) of one group, or of all groups for
// 0, in file order.
std::vector<int> foods_in_group(const FoodTable& table, int group);

// The first of `foods` whose name begins with `start`, capitals and small
// letters alike, as an index into `foods`; -1 when there is none.
int first_name_starting(const FoodTable& table, const std::vector<int>& foods, std::string_view start);

// A food's row, 79 characters (column 80 stays free), in code page 437.
std::string list_row(const ListedFood& food);
inline constexpr std::size_t kListRowWidth = 79;

// The header above the rows. The columns: name 1-15, unit 17-21, group 23-27,
// calories 29-32, protein 34-37, carbohydrate 39-43, fat 45-48, then the six
// exchanges in fives from column 50. The exchange headings stand at the right
// of their five columns as the values do; the vegetable's stands one left, so
// that it does not run into the fruit's.
inline constexpr std::string_view kListHeader =
    "FOOD NAME       UNIT  GROUP  CAL PROT  CARB  FAT BREAD MEAT  FAT MILK VEG FRUIT";
static_assert(kListHeader.size() == kListRowWidth);
// Over the exchange columns of the header.
inline constexpr std::string_view kListExchangeTitle = "EXCHANGES OF ONE UNIT";
inline constexpr int kListExchangeColumn = 50;

}  // namespace forkwise
