/*
 * Turns a draft into the bytes of a record and back, and counts and searches records in raw bytes.
 * Building and reading walk the same field table in order, so a changed width or order moves both
 * together and changes the stored format. The name search relies on kNameWidth instead, which must
 * stay equal to the width of the table's first field.
 */
#include "fooddb/food_record.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "fooddb/food_table.h"

namespace forkwise {

namespace {

enum class Justify { kLeft, kRight };

struct RecordField {
  std::string AppendDraft::*text;
  int width;
  Justify justify;
};

// The fields in file order; the four reserved blanks follow them.
constexpr std::array<RecordField, 7> kRecordFields = {{
    {&AppendDraft::name, 15, Justify::kLeft},
    {&AppendDraft::unit, 5, Justify::kLeft},
    {&AppendDraft::group, 1, Justify::kLeft},
    {&AppendDraft::calories, 4, Justify::kRight},
    {&AppendDraft::protein, 2, Justify::kRight},
    {&AppendDraft::carbohydrate, 3, Justify::kRight},
    {&AppendDraft::fat, 2, Justify::kRight},
}};
constexpr int kReservedWidth = 4;

constexpr int fields_width() {
  int width = kReservedWidth;
  for (const auto& field : kRecordFields) width += field.width;
  return width;
}
// 15 + 5 + 1 + 4 + 2 + 3 + 2 + 4 = 36; a width changed alone stops the build.
static_assert(fields_width() == kRecordSize);

// The length in records plus `plus`, to the nearest whole number; an exact
// half goes to the even number.
std::uint64_t nearest_whole_records(std::uint64_t length, std::uint64_t plus) {
  // The addend goes in before the tie is settled, so it can change the result: 54 bytes are 1.5
  // records, giving 2 with plus 0 and also 2 with plus 1.
  const std::uint64_t whole = length / kRecordSize + plus;
  const std::uint64_t twice_rest = 2 * (length % kRecordSize);
  if (twice_rest < kRecordSize) return whole;
  if (twice_rest > kRecordSize) return whole + 1;
  return whole % 2 == 0 ? whole : whole + 1;
}

}  // namespace

bool has_food_named(std::string_view records, std::string_view name) {
  std::string stored(name.substr(0, kNameWidth));
  stored.resize(kNameWidth, ' ');
  // A last record cut short still counts if its 15 name bytes are there.
  for (std::size_t at = 0; at + kNameWidth <= records.size(); at += kRecordSize) {
    if (records.substr(at, kNameWidth) == stored) return true;
  }
  return false;
}

AppendDraft draft_of_record(std::string_view record) {
  AppendDraft draft;
  std::size_t at = 0;
  for (const auto& field : kRecordFields) {
    std::string_view text = record.substr(std::min(at, record.size()), field.width);
    if (field.justify == Justify::kLeft) {
      // For an all-blank field npos + 1 wraps to 0, leaving an empty text.
      text = text.substr(0, text.find_last_not_of(' ') + 1);
    } else {
      text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    }
    draft.*field.text = std::string(text);
    at += static_cast<std::size_t>(field.width);
  }
  return draft;
}

std::string build_food_record(const AppendDraft& draft) {
  std::string record;
  record.reserve(kRecordSize);
  for (const auto& field : kRecordFields) {
    // Cutting first keeps the unsigned subtraction below from wrapping.
    const std::string_view text = std::string_view(draft.*field.text).substr(0, field.width);
    const std::string fill(field.width - text.size(), ' ');
    if (field.justify == Justify::kLeft) {
      record.append(text).append(fill);
    } else {
      record.append(fill).append(text);
    }
  }
  record.append(kReservedWidth, ' ');
  return record;
}

std::uint64_t records_in_length(std::uint64_t file_length) { return nearest_whole_records(file_length, 0); }

std::uint64_t next_record_number(std::uint64_t file_length) { return nearest_whole_records(file_length, 1); }

}  // namespace forkwise
