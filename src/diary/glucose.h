// Blood glucose as a meter shows it: the two units, the exact conversion
// between them, the values a meter can show, the care team's targets and
// the marks a reading gets beside them.
//
// Forkwise records glucose readings and never draws a dose from them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace forkwise {

enum class GlucoseUnit { kMgDl, kMmolL };

// "mg/dL", "mmol/L".
std::string_view glucose_unit_text(GlucoseUnit unit);
// The unit written in any case ("mmol/l", "MG/DL"); empty for anything else.
std::optional<GlucoseUnit> parse_glucose_unit(std::string_view text);

// When a reading was taken, beside its meal.
enum class ReadingKind { kBefore, kAfter, kFasting, kBedtime, kNight, kOther };
inline constexpr std::array<std::string_view, 6> kReadingKindWords = {"before",  "after", "fasting",
                                                                      "bedtime", "night", "other"};
inline constexpr int kReadingKindCount = static_cast<int>(kReadingKindWords.size());
std::string_view reading_kind_word(ReadingKind kind);
std::optional<ReadingKind> parse_reading_kind(std::string_view word);

// One value as it was typed, in the unit it was typed in. A meter's "HI"
// and "LO" (above or below what it can measure) are kept as such.
struct GlucoseValue {
  enum class Meter { kValue, kHigh, kLow };
  Meter meter = Meter::kValue;
  std::string text;  // as typed: "6.2", "112", "HI", "LO"
  GlucoseUnit unit = GlucoseUnit::kMgDl;
  bool operator==(const GlucoseValue&) const = default;
};

// A typed value (digits with at most one point, or HI or LO in any case)
// in `unit`; the reason when it is not one a meter shows (empty when it is).
std::string glucose_value_refusal(std::string_view typed, GlucoseUnit unit);
// The typed value as kept; empty when it is refused.
std::optional<GlucoseValue> read_glucose_value(std::string_view typed, GlucoseUnit unit);

// The value in `unit`, in tenths, rounded as a meter shows it: whole mg/dL
// (so a multiple of 10), mmol/L to one decimal, halves away from zero. The
// conversion is exact: 18.016 mg/dL to a mmol/L. HI and LO have none.
std::optional<long> shown_tenths(const GlucoseValue& value, GlucoseUnit unit);
// The value as shown in `unit`: "112", "6.2", "HI", "LO".
std::string shown_value_text(const GlucoseValue& value, GlucoseUnit unit);
// Tenths of `unit` as a meter shows them: "112", "6.2".
std::string tenths_text(long tenths, GlucoseUnit unit);

// A target of FORKPLAN: "80-130" (both ends within) or "under 180".
struct GlucoseTarget {
  std::optional<long> low_tenths;  // none for "under"
  long high_tenths = 0;            // the highest value within, or the first above for "under"
  bool under = false;
  bool operator==(const GlucoseTarget&) const = default;
};

// The target in another unit, converted exactly and rounded as a meter
// shows a value.
GlucoseTarget converted_target(const GlucoseTarget& target, GlucoseUnit from, GlucoseUnit to);

// A target as FORKPLAN writes it, in `unit`; the reason when it is not one.
std::string glucose_target_refusal(std::string_view text, GlucoseUnit unit);
std::optional<GlucoseTarget> read_glucose_target(std::string_view text, GlucoseUnit unit);
std::string glucose_target_text(const GlucoseTarget& target);

// The glucose lines of FORKPLAN: the unit figures are shown in and the
// care team's targets (none unless the plan sets them).
struct GlucoseSettings {
  GlucoseUnit unit = GlucoseUnit::kMgDl;
  bool unit_set = false;
  std::optional<GlucoseTarget> before_meals;  // before meals and fasting
  std::optional<GlucoseTarget> after_meals;
  bool operator==(const GlucoseSettings&) const = default;
};

// Below 70 mg/dL (3.9 mmol/L) a reading is low whatever the targets.
inline constexpr long kLowMgDlTenths = 700;
inline constexpr long kLowMmolLTenths = 39;

// How a reading stands: within or without targets, above or below them,
// or LOW. A mark is a sign as well as a colour.
enum class GlucoseMark { kNone, kAbove, kBelow, kLow };
GlucoseMark glucose_mark(const GlucoseValue& value, ReadingKind kind, const GlucoseSettings& settings);
// " " (none), "^", "v", "LOW".
std::string_view glucose_mark_text(GlucoseMark mark);

// A reading as the screens and reports show it, in the plan's unit with
// its mark: "112", "185 ^", "3.2 LOW", "HI ^".
std::string reading_figure(const GlucoseValue& value, ReadingKind kind, const GlucoseSettings& settings);

// Whether `text` is a time of day written HH:MM, 00:00 to 23:59.
bool is_time_of_day(std::string_view text);
// The time of day, HH:MM, of seconds since midnight.
std::string time_of_day_text(double seconds_since_midnight);

}  // namespace forkwise
