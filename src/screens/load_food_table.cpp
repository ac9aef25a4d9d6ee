/*
 * Loads the food database into a FoodTable while showing the loading screen. The file is read in
 * one call and the table is built from its contents before the countdown starts, so the countdown
 * only displays progress and changes nothing in the table. Notices follow it one after another,
 * each holding the screen for a pause. A failed read skips all this and returns an empty table.
 */
#include "screens/load_food_table.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "fooddb/food_record.h"
#include "fooddb/tool_database.h"
#include "text/number_format.h"
#include "ui/banner.h"
#include "ui/colors.h"

namespace forkwise {

namespace {

constexpr int kMessageRow = 17;
constexpr std::string_view kCopiedNote =
    "FORKBASE was not here: it is made as a copy of the shipped food database.";
constexpr std::string_view kEmptyNote = "The food database FORKBASE is empty: choose 4. APPEND to add foods.";
constexpr int kMessageSeconds = 3;
// A message row shorter than the screen, so writing it never scrolls.
constexpr std::size_t kMessageWidth = 79;

// The loading screen's messages, each line centred on its own row.
void show_message(Console& console, int color, std::initializer_list<std::string_view> lines) {
  console.color(color);
  int row = kMessageRow;
  for (std::string_view line : lines) {
    // Cutting comes before centring, because the unsigned subtraction below would wrap for a line
    // over 79 characters. A line of 33 leaves 46, so it starts at column 24.
    line = line.substr(0, kMessageWidth);
    console.locate(row++, static_cast<int>((kMessageWidth - line.size()) / 2) + 1);
    console.print_text(line);
  }
  console.pause(kMessageSeconds);
}

}  // namespace

FoodTable load_food_table(Console& console, FoodFile& file) {
  console.color(kBannerColor);
  console.cls();
  draw_banner(console);
  console.color(kNoteColor);
  console.locate(12, 30);
  console.print_line("loading data base");
  console.color(kItemColor);

  FoodTable table;
  std::string error;
  // Enough bytes for a full table; widening the capacity first keeps the product in 64 bits.
  constexpr std::uint64_t kMaxBytes = std::uint64_t{FoodTable::kCapacity} * kRecordSize;
  const std::optional<FoodFileContents> contents = file.read(kMaxBytes, &error);
  if (!contents) {
    show_message(console, kMessageColor,
                 {error.empty() ? std::string_view("FORKBASE cannot be opened.") : std::string_view(error),
                  "Going on with an empty data base."});
    console.color(kTextColor);
    return table;
  }

  const std::uint64_t in_file = records_in_length(contents->length);
  const std::uint64_t count = records_to_load(*contents);
  table = table_of_contents(*contents);

  // The countdown is the length in records less the records read, so a file
  // of whole records counts down to 0.
  const float length_in_records = static_cast<float>(contents->length) / static_cast<float>(kRecordSize);
  // A file of 312 records counts from 311 to 0; half a record more would end it at 0.5. With no
  // records to load, the loop does not run.
  for (std::uint64_t i = 1; i <= count; ++i) {
    console.locate(15, 36);
    console.print_line(format_number(length_in_records - static_cast<float>(i)));
    console.refresh_throttled();
  }

  // These tests are independent, so a fresh copy that holds no records shows both notices.
  if (contents->origin == FoodFileOrigin::kCopiedShipped) {
    show_message(console, kNoteColor, {kCopiedNote});
  }
  if (count == 0) show_message(console, kNoteColor, {kEmptyNote});
  // in_file comes from the file's length and count from what is loaded, so a file with more
  // records than the table takes is reported with both numbers.
  if (in_file > count) {
    const std::string note = "FORKBASE holds " + std::to_string(in_file) + " foods; only the first " +
                             std::to_string(count) + " are loaded.";
    show_message(console, kNoteColor, {note});
  }
  console.color(kTextColor);
  return table;
}

}  // namespace forkwise
