/*
 * Checks the two CSV exports of a diary: foods with a total row for each meal, and glucose
 * readings with notes. The tests turn tab-separated text into a DiaryRead, write it to a string
 * stream and compare either the text itself or fields cut out of its rows. The food checks lean on
 * one column order: twelve columns of description and basic nutrients, six exchange lists, then
 * six further nutrients, so a column moved or added breaks them at several places. One test also
 * holds the export against day_figures, and another hands in a plan history to get plan rows.
 */
#include "diary/diary_csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <sstream>
#include <string>

#include "diary/day_figures.h"
#include "diary/exchange_lists.h"
#include "diary/meal_plan.h"
#include "diary/plan_history.h"
#include "support/csv_fields.h"
#include "text/number_format.h"

namespace forkwise {
namespace {

TEST(DiaryCsv, WritesEachEntryWithItsExchangesOfTheDaysAsked) {
  // The foods cover the awkward inputs: a meal with a comma and quotes, a name with a two-byte
  // UTF-8 letter, a quantity of 0 and one typed without its leading 0. The last shows why Quantity
  // and Units are both exported: .33 stands as typed beside the number 0.33, which multiplies the
  // nutrients, so 149 calories become 49.17 and 12 g of carbohydrate 3.96.
  const DiaryRead diary = read_diary(
      "2026-12-19\tLunch\tbread\t1 sl\t2\t1\t70\t2\t15\t1\n"
      "2026-12-20\tBreak, \"fast\"\tcaf\xC3\xA9 latte\t1 cup\t1.5\t4\t90\t6\t9\t3\n"
      "2026-12-21\tLunch\tsoda\t1 can\t0\t7\t1\t0\t0\t0\n"
      "2026-12-21\tSnack\tmilk\t1 cup\t.33\t4\t149\t8\t12\t8\n");
  ASSERT_TRUE(diary.skipped.empty());
  std::ostringstream all;
  write_diary_csv(all, diary.entries, std::nullopt, std::nullopt);
  // The bread's row takes away the meat its protein does not make; only
  // the meal's row, the sum, is floored.
  constexpr std::string_view kTotal = "MEAL TOTAL: the sum of the rows above; a list below 0 counts 0";
  // The whole text is compared, so row order, CRLF ends and quoting count too: a field with a
  // comma or quote is wrapped in quotes and its inner quotes are doubled. A total row leaves the
  // five columns from Unit to Group name empty. These foods give no further nutrients, hence the
  // six empty fields at each row's end.
  EXPECT_EQ(
      all.str(),
      "Date,Meal,Food,Unit,Quantity,Units,Group,Group name,Calories,Protein (g),Carbohydrate (g),Fat (g),"
      "Bread exchanges,Meat exchanges,Fat exchanges,Milk exchanges,Vegetable exchanges,Fruit exchanges,"
      "Fibre (g),Sugars (g),Saturated fat (g),Sodium (mg),Potassium (mg),Cholesterol (mg)\r\n"
      "2026-12-19,Lunch,bread,1 sl,2,2,1,BREAD,140,4,30,2,2.00,-0.29,0.32,0.00,0.00,0.00,,,,,,\r\n"
      "2026-12-19,Lunch," +
          std::string(kTotal) +
          ",,,,,,140,4,30,2,2.00,0.00,0.32,0.00,0.00,0.00,,,,,,\r\n"
          "2026-12-20,\"Break, \"\"fast\"\"\",café latte,1 "
          "cup,1.5,1.5,4,MILK,135,9,13.5,4.5,0.00,0.00,0.90,1.12,0.00,0.00,,,,,,\r\n"
          "2026-12-20,\"Break, \"\"fast\"\"\"," +
          std::string(kTotal) +
          ",,,,,,135,9,13.5,4.5,0.00,0.00,0.90,1.12,0.00,0.00,,,,,,\r\n"
          "2026-12-21,Lunch,soda,1 can,0,0,7,FREE,0,0,0,0,0.00,0.00,0.00,0.00,0.00,0.00,,,,,,\r\n"
          "2026-12-21,Lunch," +
          std::string(kTotal) +
          ",,,,,,0,0,0,0,0.00,0.00,0.00,0.00,0.00,0.00,,,,,,\r\n"
          "2026-12-21,Snack,milk,1 "
          "cup,.33,0.33,4,MILK,49.17,2.64,3.96,2.64,0.00,0.00,0.53,0.33,0.00,0.00,,,,,,\r\n"
          "2026-12-21,Snack," +
          std::string(kTotal) + ",,,,,,49.17,2.64,3.96,2.64,0.00,0.00,0.53,0.33,0.00,0.00,,,,,,\r\n");
  std::ostringstream one_day;
  // Both ends of the range are included, so the same date twice asks for that one day;
  // std::nullopt, as above, leaves an end open.
  write_diary_csv(one_day, diary.entries, parse_date("2026-12-20"), parse_date("2026-12-20"));
  EXPECT_EQ(one_day.str().find("2026-12-19"), std::string::npos);
  EXPECT_EQ(one_day.str().find("2026-12-21"), std::string::npos);
  // Without this check an export with no rows at all would pass the two before it.
  EXPECT_NE(one_day.str().find("2026-12-20"), std::string::npos);
}

// The six further nutrients come after the columns there were before: a
// food's are its values per unit times its quantity, a meal's their sum,
// and either is empty where a food does not know it, never 0.
TEST(DiaryCsv, TheFurtherNutrientsFollowTheColumnsThereWereEmptyWhereNotKnown) {
  // The apple leaves its saturated fat empty and the chicken gives none of the six. The apple's
  // 15.5 g of sugars times 1.5 makes 23.25. One food that does not know a value is enough to empty
  // the meal's, so the chicken blanks all six in the total, though fibre is known for the other
  // two.
  const DiaryRead diary = read_diary(
      "2026-12-20\tLunch\tbread\t1 sl\t2\t1\t70\t2\t15\t1\t1.2\t2\t0.2\t170\t40\t0\n"
      "2026-12-20\tLunch\tapple\t1 sm\t1.5\t6\t60\t0\t15\t0\t3.6\t15.5\t\t1.5\t159\t0\n"
      "2026-12-20\tLunch\tchicken\t1 oz\t4\t2\t47\t9\t0\t1\n");
  ASSERT_TRUE(diary.skipped.empty());
  std::ostringstream out;
  write_diary_csv(out, diary.entries, std::nullopt, std::nullopt);
  std::vector<std::string> tails;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    line.pop_back();  // the CR
    std::size_t at = line.size();
    // Each step looks left of the comma found before, so after six steps the position is the comma
    // in front of the fibre column. Counting from the right avoids parsing the fields before it,
    // and works because no further nutrient holds a comma.
    for (int commas = 0; commas < 6; ++commas) at = line.rfind(',', at - 1);
    tails.push_back(line.substr(at + 1));
  }
  EXPECT_EQ(tails, (std::vector<std::string>{
                       "Fibre (g),Sugars (g),Saturated fat (g),Sodium (mg),Potassium (mg),Cholesterol (mg)",
                       "2.4,4,0.4,340,80,0", "5.4,23.25,,2.25,238.5,0", ",,,,,", ",,,,,"}));
}

TEST(DiaryCsv, WritesEachReadingAndNoteAsTypedInDiaryOrder) {
  // Readings and notes are kept in separate lists of the DiaryRead, yet the export has to
  // interleave them as the diary does: on the 20th a note, a reading, then a note. The bread must
  // leave no row. The first note has neither meal nor time, and HI is a reading without a number,
  // so the value has to be carried as text.
  const DiaryRead diary = read_diary(
      "2026-12-19\tLunch\tglucose\t12:05\tbefore\t6.2\tmmol/L\n"
      "2026-12-20\tLunch\tbread\t1 sl\t2\t1\t70\t2\t15\t1\n"
      "2026-12-20\t\tnote\t\till, ate little\n"
      "2026-12-20\tLunch\tglucose\t14:10\tafter\tHI\tmg/dL\n"
      "2026-12-20\tLunch\tnote\t14:15\ttook 6 u \"rapid\"\n"
      "2026-12-21\tDinner\tglucose\t18:00\tbefore\t112\tmg/dL\n");
  ASSERT_TRUE(diary.skipped.empty());
  std::ostringstream all;
  write_glucose_csv(all, diary, std::nullopt, std::nullopt);
  EXPECT_EQ(all.str(),
            "Date,Time,Meal,Kind,Value,Unit,Note\r\n"
            "2026-12-19,12:05,Lunch,before,6.2,mmol/L,\r\n"
            "2026-12-20,,,note,,,\"ill, ate little\"\r\n"
            "2026-12-20,14:10,Lunch,after,HI,mg/dL,\r\n"
            "2026-12-20,14:15,Lunch,note,,,\"took 6 u \"\"rapid\"\"\"\r\n"
            "2026-12-21,18:00,Dinner,before,112,mg/dL,\r\n");
  std::ostringstream one_day;
  write_glucose_csv(one_day, diary, parse_date("2026-12-20"), parse_date("2026-12-20"));
  EXPECT_EQ(one_day.str().find("2026-12-19"), std::string::npos);
  EXPECT_EQ(one_day.str().find("2026-12-21"), std::string::npos);
  EXPECT_NE(one_day.str().find("14:10"), std::string::npos);
}

// A dietitian sums each meal's rows in a spreadsheet: the sum, a list below
// 0 counted as 0, is the meal's row and what the day shows of the meal, to
// the tenth. Lean meat takes fat away, a bread takes meat away, foods of a
// meal are typed apart in the diary, and a meal's fat comes out below 0.
TEST(DiaryCsv, EachMealsRowsAddUpToItsRowAndToTheDayScreen) {
  const DiaryRead diary = read_diary(
      "2026-12-19\tDinner\tchicken breast\t1 oz\t3\t2\t47\t9\t0\t1\n"
      "2026-12-19\tDinner\tbread\t1 sl\t1\t1\t80\t3\t15\t1\n"
      "2026-12-19\tLunch\tcrackers\t5 ea\t.7\t1\t63\t1\t10\t2\n"
      "2026-12-19\tDinner\tmargarine\t1 tsp\t1\t3\t34\t0\t0\t4\n"
      "2026-12-19\tLunch\tturkey\t1 oz\t2.5\t2\t35\t7\t0\t1\n"
      "2026-12-19\tLunch\twhole milk\t1 cup\t.33\t4\t150\t8\t11\t8\n"
      "2026-12-19\tSnack\tchicken breast\t1 oz\t3\t2\t47\t9\t0\t1\n"
      "2026-12-19\tdinner\tpeas\t.5 c\t1\t5\t62\t4\t11\t0\n");
  ASSERT_TRUE(diary.skipped.empty());
  std::ostringstream out;
  write_diary_csv(out, diary.entries, std::nullopt, std::nullopt);
  const DayFigures day = day_figures(read_plan("Dinner: 2 meat\nLunch: 1 bread\nSnack: 1 meat\n").plan,
                                     diary.entries, *parse_date("2026-12-19"));
  // The index of the bread exchanges, counting Date as 0; the other lists follow in the order
  // list_amount numbers them, so fat is list 2.
  constexpr std::size_t kFirstExchange = 12;
  const auto exchange = [&](const std::vector<std::string>& fields, int list) {
    return std::stod(fields[kFirstExchange + static_cast<std::size_t>(list)]);
  };
  std::map<std::string, std::array<double, kListCount>> sums;
  std::map<std::string, int> totals_seen;
  std::istringstream lines(out.str());
  std::string line;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line)) {
    const std::vector<std::string> fields = testing::csv_fields(line);
    // Stops before the fields are indexed, as a short row would be read past its end.
    ASSERT_EQ(fields.size(), kFirstExchange + kListCount + kExtraNutrientCount) << line;
    std::string meal = fields[1];
    // The peas are typed under "dinner"; raising the first letter puts them in the same sum as
    // "Dinner", which is also the plan's spelling used to look the sums up below.
    meal[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(meal[0])));
    const bool total = fields[2].rfind("MEAL TOTAL", 0) == 0;
    for (int list = 0; list < kListCount; ++list) {
      double& sum = sums[meal][static_cast<std::size_t>(list)];
      if (!total) {
        sum += exchange(fields, list);
      } else {
        // The total is held against the sum so far, so it fits only if the rows it counts stand
        // above it, even the peas typed after the snack. The floor is put on the sum and not on
        // each row: a food's negative amount must first offset the others of its meal.
        EXPECT_NEAR(std::max(sum, 0.0), exchange(fields, list), 1e-9) << meal << " list " << list;
      }
    }
    // Adding 0 still creates the meal's entry, so a meal without a total shows up as 0 in the
    // comparison below.
    totals_seen[meal] += total ? 1 : 0;
  }
  EXPECT_EQ(totals_seen, (std::map<std::string, int>{{"Dinner", 1}, {"Lunch", 1}, {"Snack", 1}}));
  for (const MealFigures& meal : day.meals) {
    for (int list = 0; list < kListCount; ++list) {
      const float sum = static_cast<float>(std::max(sums[meal.name][static_cast<std::size_t>(list)], 0.0));
      // Both sides go through the same format, so they are compared as shown, to the tenth, and
      // float rounding in the day's figures does not matter.
      EXPECT_EQ(format_using("###.#", sum), format_using("###.#", list_amount(meal.eaten, list)))
          << meal.name << " list " << list;
    }
  }
  EXPECT_LT(sums["Snack"][2], -1.6) << "the chicken's row takes its fat away";
  // The snack is the plan's third meal. Its single food leaves fat below 0, which proves that the
  // floor was really put to use here.
  EXPECT_EQ(day.meals.at(2).eaten.fat, 0.0f);
}

// Each meal is exported beside the plan of its own day: a plan changed on
// the 20th leaves the 19th's meals with the allowance they were kept by.
TEST(DiaryCsv, EachMealStandsBesideThePlanOfItsDay) {
  const DiaryRead diary = read_diary(
      "2026-12-19\tLunch\tbread\t1 sl\t2\t1\t70\t2\t15\t1\n"
      "2026-12-20\tlunch\tbread\t1 sl\t1\t1\t70\t2\t15\t1\n"
      "2026-12-20\tTea\tbread\t1 sl\t1\t1\t70\t2\t15\t1\n");
  // The plan from the 20th replaces the earlier one whole: its lunch names no meat, so the 2.00 of
  // the 19th becomes 0.00.
  const PlanHistory plans =
      read_plan_history("Lunch: 2 bread, 2 meat\nfrom 2026-12-20\nLunch: 3 bread, 1.5 fruit\n").history;
  std::ostringstream out;
  // The plan history is what adds the MEAL PLAN rows; the exports above, written without it, have
  // none.
  write_diary_csv(out, diary.entries, std::nullopt, std::nullopt, &plans);
  std::vector<std::string> plan_rows;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    if (line.find("MEAL PLAN") != std::string::npos) plan_rows.push_back(line);
  }
  // The meal keeps the diary's spelling, "lunch", though it is matched to the plan's "Lunch". Tea
  // is in no plan, so its exchanges stay empty instead of 0.00, which would read as an allowance
  // of nothing. The CR stays because getline takes off only the LF.
  const std::vector<std::string> expected = {
      "2026-12-19,Lunch,MEAL PLAN: the exchanges the plan of that day "
      "allows,,,,,,,,,,2.00,2.00,0.00,0.00,0.00,0.00,,,,,,\r",
      "2026-12-20,lunch,MEAL PLAN: the exchanges the plan of that day "
      "allows,,,,,,,,,,3.00,0.00,0.00,0.00,0.00,1.50,,,,,,\r",
      "2026-12-20,Tea,MEAL PLAN: not a meal of the plan of that day,,,,,,,,,,,,,,,,,,,,,\r",
  };
  EXPECT_EQ(plan_rows, expected);
  // Every row has the header's 24 fields.
  std::istringstream again(out.str());
  // Counting commas is enough here, since no field of this export holds one.
  for (std::string line; std::getline(again, line);)
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), 23) << line;
}

}  // namespace
}  // namespace forkwise
