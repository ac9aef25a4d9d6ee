#include "list/list_csv.h"

#include <array>
#include <charconv>
#include <initializer_list>

#include "screens/list_rows.h"
#include "text/cp437.h"

namespace forkwise {

namespace {

constexpr std::string_view kHeader =
    "Name,Unit,Group,Group name,Calories,Protein (g),Carbohydrate (g),Fat (g),Bread exchanges,Meat "
    "exchanges,Fat exchanges,Milk exchanges,Vegetable exchanges,Fruit exchanges";
constexpr std::string_view kLineEnd = "\r\n";

std::string trimmed(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

// The shortest text that reads back as the same value: what the record says.
std::string number_text(float value) {
  std::array<char, 32> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  return std::string(buffer.data(), end);
}

std::string two_places(float value) {
  std::array<char, 64> buffer{};
  const auto end =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 2).ptr;
  return std::string(buffer.data(), end);
}

void write_line(std::ostream& out, std::initializer_list<std::string> fields) {
  bool first = true;
  for (const std::string& field : fields) {
    if (!first) out << ',';
    out << field;
    first = false;
  }
  out << kLineEnd;
}

}  // namespace

std::string csv_field(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char ch : text) {
    if (ch == '"') quoted += '"';
    quoted += ch;
  }
  return quoted + '"';
}

void write_food_csv(std::ostream& out, const FoodTable& table) {
  out << kHeader << kLineEnd;
  for (const Food& food : table.foods) {
    const ListedFood listed = listed_food(food);
    const WorkEntry& e = listed.entry;
    const Exchanges& x = listed.exchanges;
    write_line(out, {csv_field(cp437_to_utf8(trimmed(e.name))), csv_field(cp437_to_utf8(trimmed(e.unit))),
                     std::to_string(listed.group), std::string(group_name(listed.group)),
                     number_text(e.calories), number_text(e.protein), number_text(e.carbohydrate),
                     number_text(e.fat), two_places(x.bread), two_places(x.meat), two_places(x.fat),
                     two_places(x.milk), two_places(x.vegetable), two_places(x.fruit)});
  }
}

}  // namespace forkwise
