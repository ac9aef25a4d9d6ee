// A small FORKBASE for the companion tools' tests: 23 foods of every group,
// more than one page of the list.
#pragma once

#include <string>
#include <vector>

#include "fooddb/food_record.h"
#include "fooddb/food_table.h"

namespace forkwise::testing {

// Sorted by name without regard to case, which is why "Oatmeal" stands between "milk, skim" and
// "orange". Several entries carry awkward text on purpose of coverage: a code page 437 byte
// (\x82), commas, double quotes, an empty last value for the carrot, and fractions without a
// leading zero. Keep such cases when changing the list.
inline const std::vector<AppendDraft> kFixtureFoods = {
    {"apple", "1 sm", "6", "77", ".4", "21", ".3"},
    {"bagel", "1 ea", "1", "245", "10", "48", "2"},
    {"beef steak", "1 oz", "2", "61", "8", "0", "3"},
    {"bread", "1 sl", "1", "80", "3", "15", "1"},
    {"broccoli", ".5 c", "5", "27", "2", "6", "0"},
    {"butter", "1 tsp", "3", "34", "0", "0", "4"},
    {"caf\x82 latte", "1 cup", "4", "90", "6", "9", "3"},
    {"carrot", "1 med", "5", "25", "1", "6", ""},
    {"cheddar cheese", "1 oz", "2", "114", "7", ".4", "9"},
    {"chicken breast", "1 oz", "2", "47", "9", "0", "1"},
    {"coffee", "1 cup", "7", "2", "0", "0", "0"},
    {"cottage cheese", ".25 c", "2", "51", "7", "2", "2"},
    {"egg", "1 ea", "2", "72", "6", ".4", "5"},
    {"grapes", "15 ea", "6", "51", ".5", "13", ".1"},
    {"ham, lean", "1 oz", "2", "41", "6", ".3", "1"},
    {"lettuce", "1 cup", "5", "5", ".5", "1", ".1"},
    {"margarine", "1 tsp", "3", "34", "0", "0", "4"},
    {"milk, skim", "1 cup", "4", "83", "8", "12", ".2"},
    {"Oatmeal", ".5 c", "1", "83", "3", "14", "2"},
    {"orange", "1 sm", "6", "45", "1", "11", ".1"},
    {"rice", ".33 c", "1", "68", "1", "15", ".1"},
    {"say \"cheese\"", "1 oz", "2", "100", "6", "1", "8"},
    {"yogurt", "1 cup", "4", "137", "14", "19", ".4"},
};

// Joins the records in list order with nothing between them.
inline std::string fixture_bytes() {
  std::string bytes;
  for (const AppendDraft& food : kFixtureFoods) bytes += build_food_record(food);
  return bytes;
}

// Goes through the same drafts and the same builder as fixture_bytes, so the table and the bytes
// describe the same foods in the same order. Each call builds a new table, so one test's changes
// do not reach another.
inline FoodTable fixture_table() {
  FoodTable table;
  for (const AppendDraft& food : kFixtureFoods) table.add_record(build_food_record(food));
  return table;
}

}  // namespace forkwise::testing
