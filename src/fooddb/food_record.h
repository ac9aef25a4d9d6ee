// A new food as the append dialogue takes it, and the FORKBASE record made from it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace forkwise {

// The seven texts exactly as typed (code page 437), each within its field's
// limit; an empty number text stands for 0.
struct AppendDraft {
  std::string name;
  std::string unit;
  std::string group;
  std::string calories;
  std::string protein;
  std::string carbohydrate;
  std::string fat;
};

// The 36 bytes of the record: name and unit left-justified, the numbers
// right-justified, blanks filling, four reserved blanks at the end. The texts
// are stored as typed, never reformatted. A text longer than its field (the
// dialogue never gives one) is cut, so the record is always whole.
std::string build_food_record(const AppendDraft& draft);

// The texts of a stored record, the inverse of build_food_record: each field
// without the blanks that fill it (the name and unit lose their trailing
// ones, the numbers their leading ones), so that building the record again
// gives the same bytes but the reserved ones. A short record reads as if
// filled with blanks.
AppendDraft draft_of_record(std::string_view record);

// Whether one of the records in `records` (FORKBASE's bytes from its start)
// has this name, compared as stored: the name filled with blanks to 15.
bool has_food_named(std::string_view records, std::string_view name);

// The number of records in a file of `file_length` bytes: the length divided
// by 36, taken to the nearest whole number (an exact half goes to the even
// number).
std::uint64_t records_in_length(std::uint64_t file_length);

// The number of the record an append adds to a file of `file_length` bytes:
// the length divided by 36, plus 1, taken to the nearest whole number (an
// exact half goes to the even number).
std::uint64_t next_record_number(std::uint64_t file_length);

// The database takes no food whose record number would be beyond this.
inline constexpr std::uint64_t kLastAppendRecord = 1199;

}  // namespace forkwise
