/*
 * Judges the entries for a food by the descriptions in AppendField and words the reasons for
 * refusing them. One function tests a single entry, and the draft check runs it over all seven
 * texts, stopping at the first that fails. Two rules stand outside both, so a caller must ask for
 * them separately: whether the name is already in the file, and whether a food of the free group
 * is within its limits.
 */
#include "fooddb/append_rules.h"

#include "fooddb/food_table.h"
#include "text/number_format.h"

namespace forkwise {

namespace {

bool too_long(const AppendField& field, std::string_view entry) {
  return entry.size() > static_cast<std::size_t>(field.limit);
}

bool starts_with_number(std::string_view entry, char lowest_digit) {
  // An empty entry becomes a zero character, which fails both tests below. Only the first
  // character counts, so "1cup" passes.
  const char first = entry.empty() ? '\0' : entry.front();
  return (first >= lowest_digit && first <= '9') || first == '.';
}

// Digits with at most one point, and nothing else: what the screens and
// reports read back as the number that was meant. "1e39" or "0x1" would be
// stored for good and read as something else.
bool is_plain_number(std::string_view entry) {
  // Points are counted to the end, so "1.2.3" fails with two; a sign or a blank fails at once.
  std::size_t points = 0;
  for (const char c : entry) {
    if (c == '.') {
      ++points;
    } else if (c < '0' || c > '9') {
      return false;
    }
  }
  return points <= 1;
}

}  // namespace

bool is_quit_word(const AppendField& field, std::string_view entry) {
  // Ask this before refusal, which would take "done" as a good name. Where the flag is off, "DONE"
  // is refused as too long, 4 characters against a limit of 2 or 3.
  return entry == "done" || (field.upper_case_quits && entry == "DONE");
}

std::optional<Refusal> refusal(const AppendField& field, std::string_view entry) {
  switch (field.test) {
    case EntryTest::kLowerCaseFirst:
      // The test for empty must come first, as front() needs a character. Only the first letter is
      // tested, so "apple Pie" passes.
      if (entry.empty() || entry.front() < 'a' || entry.front() > 'z') return Refusal::kNotLowerCase;
      if (too_long(field, entry)) return Refusal::kTooLong;
      return std::nullopt;
    case EntryTest::kUnitFirst:
      if (too_long(field, entry)) return Refusal::kTooLong;
      // A unit is a count or a fraction of a measure: "0.5" must be typed ".5".
      if (!starts_with_number(entry, '1')) return Refusal::kUnitNotNumber;
      return std::nullopt;
    case EntryTest::kGroupValue: {
      // The length test also keeps out fractions: "2.5" lies between 1 and 7 but has three
      // characters where one is allowed.
      if (too_long(field, entry)) return Refusal::kTooLong;
      const double group = text_value(entry);
      if (group < 1 || group > 7) return Refusal::kBogusGroup;
      return std::nullopt;
    }
    case EntryTest::kNumber:
      if (entry.empty()) return std::nullopt;
      if (too_long(field, entry)) return Refusal::kTooLong;
      if (!is_plain_number(entry)) return Refusal::kNotNumber;
      return std::nullopt;
  }
  return std::nullopt;
}

std::string refusal_message(const AppendField& field, Refusal why) {
  switch (why) {
    case Refusal::kNotLowerCase: return std::string(kLowerCaseMessage);
    case Refusal::kTooLong: return std::string(kTooLongMessage) + std::string(field.limit_text);
    case Refusal::kUnitNotNumber: return std::string(kUnitNotNumberMessage);
    case Refusal::kBogusGroup: return std::string(kBogusGroupMessage);
    case Refusal::kNotNumber: return std::string(kNotNumberMessage);
    case Refusal::kNameTaken: return std::string(kNameTakenMessage);
  }
  return {};
}

bool name_taken(FoodFile& file, std::string_view name) {
  // The capacity is widened first so that the product is worked out in 64 bits.
  constexpr std::uint64_t kMaxBytes = std::uint64_t{FoodTable::kCapacity} * kRecordSize;
  // A file gone since the load is not made again here: the write says so.
  const auto contents = file.read_existing(kMaxBytes, nullptr);
  return contents && has_food_named(contents->bytes, name);
}

std::string_view suggested_group(const AppendDraft& draft) {
  // Energy a gram: 4 kcal of protein or carbohydrate, 9 of fat.
  const double protein = 4 * text_value(draft.protein);
  const double carbohydrate = 4 * text_value(draft.carbohydrate);
  const double fat = 9 * text_value(draft.fat);
  // Ties go to carbohydrate, then to protein: 9 g of protein and 4 g of fat both give 36 kcal, so
  // the answer is "2". The tests above zero let a draft with none of the three reach "3".
  if (carbohydrate > 0 && carbohydrate >= protein && carbohydrate >= fat) return "1";
  if (protein > 0 && protein >= fat) return "2";
  return "3";
}

std::string free_limit_refusal(const AppendDraft& draft) {
  if (text_value(draft.group) != text_value(kFreeGroup)) return {};
  // Both limits must hold, and each includes its own value: 20 kcal with 5 g passes, while 15 kcal
  // with 6 g is refused.
  if (text_value(draft.calories) <= kFreeMostCalories &&
      text_value(draft.carbohydrate) <= kFreeMostCarbohydrate) {
    return {};
  }
  // Indexed by the suggested digit less '1'; suggested_group gives only "1" to "3", so the index
  // stays within 0 to 2.
  constexpr std::array<std::string_view, 3> kGroupNames = {"BREAD", "MEAT", "FAT"};
  const std::string_view group = suggested_group(draft);
  return "FREE IS AT MOST 20 KCAL AND 5 g CARB. A UNIT: TRY " + std::string(group) + " " +
         std::string(kGroupNames[static_cast<std::size_t>(group.front() - '1')]) + ".";
}

std::optional<DraftRefusal> draft_refusal(const AppendDraft& draft) {
  for (const AppendField* field : {&kNameField, &kUnitField, &kGroupField}) {
    if (const auto why = refusal(*field, draft.*field->text)) return DraftRefusal{field, *why};
  }
  // Taken by reference, because the result keeps the field's address after the loop ends.
  for (const AppendField& field : kNumberFields) {
    if (const auto why = refusal(field, draft.*field.text)) return DraftRefusal{&field, *why};
  }
  return std::nullopt;
}

}  // namespace forkwise
