/*
 * Reads, writes and looks up the further nutrients, kept as text so that a value not known stays
 * distinct from 0. Parsing splits each line at its tabs, checks it and puts it into a table sorted
 * by name; find, put and remove all search that order by halving and depend on it. Names and units
 * are compared without their filling blanks. A food's values come from the person's table first,
 * then from the shipped one.
 */
#include "fooddb/extra_nutrients.h"

#include <algorithm>

#include "text/columns.h"
#include "text/decimal.h"
#include "text/line_reader.h"

namespace forkwise {

namespace {

constexpr std::size_t kMaxNutrientText = 12;
constexpr DecimalRule kNutrientRule{Minus::kRefused, -1, -1};
// Name, unit and six values: 8. The messages in parse_nutrients spell out this layout and the two
// widths below, so they must change together.
constexpr std::size_t kLineFields = 2 + kExtraNutrientCount;
constexpr std::size_t kNameWidth = 15;
constexpr std::size_t kUnitWidth = 5;

// Empty fields are kept, also after a last tab, so a line ending in an unknown value still has its
// full count. The fields are views into the line and live no longer than its text.
void split_tabs(std::string_view line, std::vector<std::string_view>& fields) {
  fields.clear();
  for (;;) {
    const std::size_t at = line.find('\t');
    fields.push_back(line.substr(0, at));
    if (at == std::string_view::npos) return;
    line.remove_prefix(at + 1);
  }
}

bool by_name(const FoodNutrients& food, std::string_view name) { return food.name < name; }

}  // namespace

bool ExtraNutrients::any_known() const {
  return std::any_of(texts.begin(), texts.end(), [](const std::string& text) { return !text.empty(); });
}

// A value not known also gives 0, so a caller that must tell the two apart asks known() first. The
// index must be below kExtraNutrientCount.
float ExtraNutrients::value(std::size_t nutrient) const {
  const std::optional<Decimal> decimal = whole_decimal(texts[nutrient], kNutrientRule);
  return decimal ? decimal->as_float() : 0;
}

// The point counts towards the 12 characters: "123456789.12" just fits, one more digit is refused.
bool is_nutrient_text(std::string_view text) {
  return text.empty() || (text.size() <= kMaxNutrientText && whole_decimal(text, kNutrientRule));
}

// One bad field rejects all six. The texts are copied, so the result may outlive the line.
std::optional<ExtraNutrients> extra_nutrients_of_fields(
    std::span<const std::string_view, kExtraNutrientCount> fields) {
  ExtraNutrients values;
  for (std::size_t i = 0; i < kExtraNutrientCount; ++i) {
    const std::string_view text = fields[i];
    if (!is_nutrient_text(text)) return std::nullopt;
    values.texts[i] = text;
  }
  return values;
}

FoodNutrients food_nutrients(const Food& food, ExtraNutrients values) {
  return {without_blanks(food.name), without_blanks(food.unit), std::move(values)};
}

// The pointer leads into `foods`, so a later put or remove may leave it dangling.
const FoodNutrients* NutrientsTable::find(std::string_view name) const {
  const std::string key = without_blanks(name);
  const auto at = std::lower_bound(foods.begin(), foods.end(), key, by_name);
  return at != foods.end() && at->name == key ? &*at : nullptr;
}

// Unlike find and remove, this takes the name as it stands; it must come without blanks, as
// food_nutrients and parse_nutrients give it. Inserting at the lower bound keeps the order.
void NutrientsTable::put(FoodNutrients food) {
  const auto at = std::lower_bound(foods.begin(), foods.end(), food.name, by_name);
  if (at != foods.end() && at->name == food.name) {
    *at = std::move(food);
  } else {
    foods.insert(at, std::move(food));
  }
}

void NutrientsTable::remove(std::string_view name) {
  const std::string key = without_blanks(name);
  const auto at = std::lower_bound(foods.begin(), foods.end(), key, by_name);
  if (at != foods.end() && at->name == key) foods.erase(at);
}

std::optional<NutrientsTable> parse_nutrients(std::string_view text, std::string* error) {
  const auto fail = [&](const std::string& why) -> std::optional<NutrientsTable> {
    if (error) *error = "The further nutrients cannot be read: " + why + ".";
    return std::nullopt;
  };
  LineReader lines(text);
  std::string_view line;
  // An empty text fails here too, having no first line.
  if (!lines.next(line) || line != kNutrientsFormat) {
    return fail("the first line is not \"" + std::string(kNutrientsFormat) + "\"");
  }
  NutrientsTable table;
  std::vector<std::string_view> fields;
  while (lines.next(line)) {
    if (line.empty() || line.front() == '#') continue;
    split_tabs(line, fields);
    const std::string at = "line " + std::to_string(lines.number()) + ": ";
    if (fields.size() != kLineFields)
      return fail(at + "a line needs a name, a unit and six values, parted by tabs");
    std::string name = without_blanks(fields[0]);
    std::string unit = without_blanks(fields[1]);
    // As a record holds them; a name led by "#" would read back as a comment.
    if (name.empty() || name.size() > kNameWidth || name.front() == '#' || unit.empty() ||
        unit.size() > kUnitWidth) {
      return fail(at + "a food needs a name of 1 to 15 characters and a unit of 1 to 5");
    }
    // The fixed span of six after the name and unit relies on the count of fields tested above.
    const auto values = extra_nutrients_of_fields(
        std::span<const std::string_view>(fields).subspan<2, kExtraNutrientCount>());
    if (!values) return fail(at + "a value is neither empty nor a number such as 1.56");
    // Without this test put would silently replace the earlier line. The name alone decides, even
    // where the units differ; the lines themselves may come in any order.
    if (table.find(name)) return fail(at + "the food " + name + " is there twice");
    table.put({std::move(name), std::move(unit), *values});
  }
  return table;
}

std::string nutrients_text(const NutrientsTable& table) {
  std::string text(kNutrientsFormat);
  text +=
      "\n# name, unit, then per unit: fibre g, sugars g, saturated fat g, sodium mg, potassium mg, "
      "cholesterol mg; an empty field is not known\n";
  for (const auto& food : table.foods) {
    text += food.name + '\t' + food.unit;
    // The tab is written for an empty value too, so each line has the eight fields parse_nutrients
    // asks for.
    for (const auto& value : food.values.texts) text += '\t' + value;
    text += '\n';
  }
  return text;
}

ExtraNutrients extra_nutrients_of(const Food& food, const NutrientsTable& own,
                                  const NutrientsTable& shipped) {
  const std::string unit = without_blanks(food.unit);
  for (const NutrientsTable* table : {&own, &shipped}) {
    // A line of another unit lets the search go on to the shipped table, but a matching line with
    // no known values ends it; keep_nutrients relies on this to hide shipped values.
    if (const FoodNutrients* found = table->find(food.name); found && found->unit == unit)
      return found->values;
  }
  return {};
}

// Expects 0 or more. 358 gives "3.58", 305 "3.05", 350 "3.5" and 300 "3": the tenths are written
// even when 0 if hundredths follow, and a last 0 is dropped.
std::string hundredths_text(long long hundredths) {
  std::string text = std::to_string(hundredths / 100);
  if (const long long part = hundredths % 100; part != 0) {
    text += '.';
    text += static_cast<char>('0' + part / 10);
    if (part % 10 != 0) text += static_cast<char>('0' + part % 10);
  }
  return text;
}

}  // namespace forkwise
