#include "diary/diary_csv.h"

#include <array>
#include <string>
#include <string_view>

#include "diary/day_figures.h"
#include "diary/exchange_lists.h"
#include "text/cp437.h"
#include "text/csv.h"

namespace forkwise {

namespace {

constexpr std::string_view kHeader =
    "Date,Meal,Food,Unit,Quantity,Units,Group,Group name,Calories,Protein (g),Carbohydrate (g),Fat (g),"
    "Bread exchanges,Meat exchanges,Fat exchanges,Milk exchanges,Vegetable exchanges,Fruit exchanges";
constexpr std::string_view kGlucoseHeader = "Date,Time,Meal,Kind,Value,Unit,Note";
constexpr std::array<std::string_view, 8> kGroupNames = {"",     "BREAD", "MEAT",  "FAT",
                                                         "MILK", "VEG.",  "FRUIT", "FREE"};

// A text of the diary as a field: UTF-8, its trailing blanks cut.
std::string field(std::string_view cp437) {
  std::string text = cp437_to_utf8(cp437);
  const std::size_t end = text.find_last_not_of(' ');
  text.resize(end == std::string::npos ? 0 : end + 1);
  return csv_field(text);
}

}  // namespace

void write_diary_csv(std::ostream& out, const std::vector<DiaryEntry>& entries, std::optional<Date> from,
                     std::optional<Date> to) {
  out << kHeader << kCsvLineEnd;
  for (const DiaryEntry& entry : entries) {
    if ((from && entry.date < *from) || (to && entry.date > *to)) continue;
    const WorkEntry& food = entry.food;
    const Totals totals = evaluate_foods({&food});
    const int group = group_number(food);
    const std::string_view group_name =
        group >= 1 && group <= 7 ? kGroupNames[static_cast<std::size_t>(group)] : std::string_view();
    std::string line = date_text(entry.date) + "," + field(entry.meal) + "," + field(food.name) + "," +
                       field(food.unit) + "," + field(food.quantity_text) + "," +
                       csv_number(quantity_value(food)) + "," + std::to_string(group) + "," +
                       std::string(group_name);
    const Nutrients& n = totals.nutrients;
    for (const float value : {n.calories, n.protein, n.carbohydrate, n.fat})
      line += "," + csv_worked_out(value);
    for (int list = 0; list < kListCount; ++list)
      line += "," + csv_two_places(list_amount(totals.exchanges, list));
    out << line << kCsvLineEnd;
  }
}

void write_glucose_csv(std::ostream& out, const DiaryRead& diary, std::optional<Date> from,
                       std::optional<Date> to) {
  out << kGlucoseHeader << kCsvLineEnd;
  const auto wanted = [&](Date date) { return !(from && date < *from) && !(to && date > *to); };
  // The readings and the notes each in file order: merged by their lines.
  auto reading = diary.readings.begin();
  auto note = diary.notes.begin();
  while (reading != diary.readings.end() || note != diary.notes.end()) {
    std::string line;
    if (note == diary.notes.end() || (reading != diary.readings.end() && reading->line < note->line)) {
      if (wanted(reading->date))
        line = date_text(reading->date) + "," + reading->time + "," + field(reading->meal) + "," +
               std::string(reading_kind_word(reading->kind)) + "," + reading->value.text + "," +
               std::string(glucose_unit_text(reading->value.unit)) + ",";
      ++reading;
    } else {
      if (wanted(note->date))
        line = date_text(note->date) + "," + note->time + "," + field(note->meal) + ",note,,," +
               field(note->text);
      ++note;
    }
    if (!line.empty()) out << line << kCsvLineEnd;
  }
}

}  // namespace forkwise
