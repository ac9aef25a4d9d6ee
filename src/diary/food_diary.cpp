/*
 * Turns diary entries into lines of tab-separated text and back, working on the whole file as one
 * string. Reading reports a bad line and goes on with the next, and gives each entry its line
 * number. Replacing takes a line number and copies the other lines byte for byte. Texts are code
 * page 437 in memory and UTF-8 in the file.
 */
#include "diary/food_diary.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "diary/meal_plan.h"
#include "text/cp437.h"
#include "text/line_reader.h"

namespace forkwise {

namespace {

constexpr std::string_view kHeader =
    "# FORKDIARY: date, meal, food, unit, quantity, then the food's group and its calories, protein, "
    "carbohydrate and fat per unit, parted by tabs\n";
// Five texts, from the date to the quantity, then five numbers, which read_line takes from index 5
// on.
constexpr std::size_t kFieldCount = 10;
// The widths count code page 437 bytes, one a character, so read_line checks them after the
// conversion from UTF-8.
constexpr std::size_t kNameWidth = 15;
constexpr std::size_t kUnitWidth = 5;
constexpr std::size_t kQuantityWidth = 4;
constexpr float kMaxValue = 9999;

// A text field holds no tab and no line end, whatever a hand-edited
// FORKBASE may hold.
std::string field(std::string_view cp437) {
  std::string text = cp437_to_utf8(cp437);
  // A tab left in would start another field and a line end another line, and the entry could not
  // be read back.
  for (char& ch : text) {
    if (ch == '\t' || ch == '\n' || ch == '\r') ch = ' ';
  }
  return text;
}

std::string trimmed(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

// std::to_chars without a format gives the shortest text that reads back as the same float, with a
// decimal point in any locale: 0.1f becomes 0.1.
std::string number_text(float value) {
  std::array<char, 32> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  return std::string(buffer.data(), end);
}

// The number must fill the field: in "12g" reading stops at the g and the field is refused.
// from_chars also takes "inf" and "nan", hence the test for a finite value.
std::optional<float> number(std::string_view text) {
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
      std::fabs(value) > kMaxValue)
    return std::nullopt;
  return value;
}

// A field of the file in code page 437; most are plain ASCII, kept as they are.
std::string cp437_field(std::string_view utf8) {
  for (const char ch : utf8) {
    if (static_cast<unsigned char>(ch) >= 0x80) return to_cp437(utf8);
  }
  return std::string(utf8);
}

// Longer text comes back uncut, so read_line checks the width first.
std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// One line into an entry; the reason when it cannot be read.
std::string read_line(std::string_view line, DiaryEntry& entry) {
  std::array<std::string_view, kFieldCount> fields;
  std::size_t count = 0;
  // Each turn takes the text before the next tab. A line with no tab left ends the loop, with
  // count telling how many fields it had; a tab after the tenth field means an eleventh, even an
  // empty one.
  while (count < kFieldCount) {
    const std::size_t tab = line.find('\t');
    fields[count++] = line.substr(0, tab);
    if (tab == std::string_view::npos) {
      line = {};
      break;
    }
    line.remove_prefix(tab + 1);
    if (count == kFieldCount) return "it has more than " + std::to_string(kFieldCount) + " fields";
  }
  if (count != kFieldCount)
    return "it has " + std::to_string(count) + " fields, not " + std::to_string(kFieldCount);
  const std::optional<Date> date = parse_date(fields[0]);
  if (!date) return "its date is not a day written as 2026-12-31";
  entry.date = *date;
  entry.meal = cp437_field(fields[1]);
  if (entry.meal.empty()) return "it names no meal";
  std::string name = cp437_field(fields[2]);
  std::string unit = cp437_field(fields[3]);
  std::string quantity = cp437_field(fields[4]);
  if (name.empty() || name.size() > kNameWidth) return "its food name is not 1 to 15 characters";
  if (unit.size() > kUnitWidth) return "its unit is longer than 5 characters";
  if (quantity.size() > kQuantityWidth) return "its quantity is longer than 4 characters";
  entry.food.name = padded(std::move(name), kNameWidth);
  entry.food.unit = padded(std::move(unit), kUnitWidth);
  entry.food.quantity_text = std::move(quantity);
  std::array<float*, 5> values = {&entry.food.group, &entry.food.calories, &entry.food.protein,
                                  &entry.food.carbohydrate, &entry.food.fat};
  // The order of `values` must match the order in which diary_line writes the numbers. The group
  // comes first, which the choice of message by i == 0 relies on.
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::optional<float> value = number(fields[5 + i]);
    if (!value) return "its " + std::string(i == 0 ? "group" : "values per unit") + " are not numbers";
    *values[i] = *value;
  }
  // The group is a float, so 2.5 passes the range test and is caught by its floor, 2.
  if (entry.food.group < 0 || entry.food.group > 9 || entry.food.group != std::floor(entry.food.group))
    return "its group is not a digit";
  return {};
}

}  // namespace

std::string_view diary_header_line() { return kHeader; }

std::string diary_line(const DiaryEntry& entry) {
  const WorkEntry& food = entry.food;
  std::string line = date_text(entry.date);
  // Name and unit lose the padding that read_line gives back; the quantity keeps its blanks.
  for (const std::string& text :
       {field(entry.meal), field(trimmed(food.name)), field(trimmed(food.unit)), field(food.quantity_text)}) {
    line += '\t';
    line += text;
  }
  for (const float value : {food.group, food.calories, food.protein, food.carbohydrate, food.fat}) {
    line += '\t';
    line += number_text(value);
  }
  return line + '\n';
}

DiaryRead read_diary(std::string_view text) {
  DiaryRead read;
  // An entry needs a line that ends, so the count of line ends is the most there can be.
  read.entries.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
  LineReader lines(text);
  std::string_view line;
  while (lines.next(line)) {
    const int number = lines.number();
    // A cut line is skipped even if it would parse: 120 cut to 12 still looks like a good number.
    if (!lines.ended()) {
      read.skipped.push_back(
          {number, "The last line of FORKDIARY is cut short (a write that did not end) and is skipped."});
      break;
    }
    // In a file with CR LF line ends the CR would otherwise stay in the last number, and number()
    // would refuse it.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    DiaryEntry entry;
    if (const std::string why = read_line(line, entry); !why.empty()) {
      read.skipped.push_back(
          {number, "Line " + std::to_string(number) + " of FORKDIARY is skipped: " + why + "."});
      continue;
    }
    entry.line = number;
    read.entries.push_back(std::move(entry));
  }
  return read;
}

// Counts every line from 1, comments and empty lines included. A null replacement drops the line,
// and a number that no line has leaves the text as it was.
std::string diary_with_line_replaced(std::string_view text, int line, const DiaryEntry* replacement) {
  std::string out;
  out.reserve(text.size() + 128);
  int number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t end = text.find('\n');
    // The piece includes its line end, so dropping it leaves no empty line behind. A last line
    // without one runs to the end of the text.
    const std::string_view whole = text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
    text.remove_prefix(whole.size());
    if (number != line) {
      out += whole;
    } else if (replacement) {
      out += diary_line(*replacement);
    }
  }
  return out;
}

// The pointers lead into `entries`, in its order, and hold only as long as that vector is neither
// changed nor destroyed.
std::vector<const DiaryEntry*> meal_entries(const std::vector<DiaryEntry>& entries, Date date,
                                            std::string_view meal) {
  std::vector<const DiaryEntry*> found;
  for (const DiaryEntry& entry : entries) {
    if (entry.date == date && same_meal_name(entry.meal, meal)) found.push_back(&entry);
  }
  return found;
}

}  // namespace forkwise
