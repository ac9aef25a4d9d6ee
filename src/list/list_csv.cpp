/*
 * Turns each food into one row: listed_food supplies its entry, group and exchanges, and
 * write_line joins the finished fields with commas. Quoting and number formatting are done before
 * write_line is called, so it writes each field exactly as given.
 */
#include "list/list_csv.h"

#include <initializer_list>

#include "screens/list_rows.h"
#include "text/cp437.h"
#include "text/csv.h"

namespace forkwise {

namespace {

// Fourteen columns in the order write_food_csv lists its fields, then six in the order of
// extras.texts; a change to one side needs the same change here.
constexpr std::string_view kHeader =
    "Name,Unit,Group,Group name,Calories,Protein (g),Carbohydrate (g),Fat (g),Bread exchanges,Meat "
    "exchanges,Fat exchanges,Milk exchanges,Vegetable exchanges,Fruit exchanges,Fibre (g),Sugars (g),"
    "Saturated fat (g),Sodium (mg),Potassium (mg),Cholesterol (mg)";

std::string trimmed(std::string_view text) {
  // Empty or all-blank text gives npos and so an empty result.
  const std::size_t end = text.find_last_not_of(' ');
  return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

void write_line(std::ostream& out, std::initializer_list<std::string> fields, const ExtraNutrients& extras) {
  bool first = true;
  for (const std::string& field : fields) {
    if (!first) out << ',';
    out << field;
    first = false;
  }
  // An empty text still gets its comma, so later columns stay under their headings.
  for (const std::string& value : extras.texts) out << ',' << value;
  out << kCsvLineEnd;
}

}  // namespace

void write_food_csv(std::ostream& out, const FoodTable& table, const NutrientTables& nutrients) {
  out << kHeader << kCsvLineEnd;
  for (const Food& food : table.foods) {
    const ListedFood listed = listed_food(food);
    const WorkEntry& e = listed.entry;
    const Exchanges& x = listed.exchanges;
    write_line(out,
               {csv_field(cp437_to_utf8(trimmed(e.name))), csv_field(cp437_to_utf8(trimmed(e.unit))),
                std::to_string(listed.group), std::string(group_name(listed.group)), csv_number(e.calories),
                csv_number(e.protein), csv_number(e.carbohydrate), csv_number(e.fat), csv_two_places(x.bread),
                csv_two_places(x.meat), csv_two_places(x.fat), csv_two_places(x.milk),
                csv_two_places(x.vegetable), csv_two_places(x.fruit)},
               nutrients.of(food));
  }
}

}  // namespace forkwise
