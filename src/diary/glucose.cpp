/*
 * Turns typed glucose values and targets into integers, converts them between mg/dL and mmol/L,
 * and decides the mark a reading gets. Text is parsed to thousandths, checked against the range of
 * its unit, and rounded to tenths for comparing and showing. Each read function first calls its
 * refusal function, so the rules for what is accepted stand in one place. A value keeps its text
 * and unit and is parsed again when shown, while a target keeps only tenths, so the caller has to
 * know its unit.
 */
#include "diary/glucose.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "text/decimal.h"

namespace forkwise {

namespace {

// Thousandths hold every value a person types and convert exactly.
constexpr long kScale = 1000;
constexpr long kMgPerMmolThousandths = 18016;  // 18.016 mg/dL to a mmol/L
// Six characters keep the largest typed value at 999999, which is 999,999,000 thousandths and
// still fits a 32-bit long.
constexpr std::size_t kMaxTypedLength = 6;

// Both ends are accepted: 600 mg/dL passes and 600.1 is refused.
struct MeterRange {
  long lowest;  // thousandths
  long highest;
};
constexpr MeterRange kMgDlRange = {20 * kScale, 600 * kScale};
constexpr MeterRange kMmolLRange = {1100, 33300};

char lower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

bool same_words(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Digits with at most one point and three decimals, as thousandths.
std::optional<long> thousandths(std::string_view text) {
  if (text.size() > kMaxTypedLength) return std::nullopt;
  const std::optional<Decimal> value = whole_decimal(text, DecimalRule{Minus::kRefused, 3});
  if (!value) return std::nullopt;
  return static_cast<long>(value->scaled(3));
}

// x / y rounded, halves away from zero; both above 0.
long rounded(std::int64_t x, std::int64_t y) { return static_cast<long>((2 * x + y) / (2 * y)); }

const MeterRange& meter_range(GlucoseUnit unit) {
  return unit == GlucoseUnit::kMgDl ? kMgDlRange : kMmolLRange;
}

// Thousandths of `from` as tenths of `to`, rounded as a meter shows them.
long converted_tenths(long value, GlucoseUnit from, GlucoseUnit to) {
  if (to == GlucoseUnit::kMgDl) {
    // The product needs 64 bits: 6.2 mmol/L is 6200 * 18016 = 111,699,200 millionths of a mg/dL,
    // and larger typed values would pass what a 32-bit long holds.
    const std::int64_t mg_thousandths =
        from == GlucoseUnit::kMgDl ? value : static_cast<std::int64_t>(value) * kMgPerMmolThousandths;
    const std::int64_t divisor = from == GlucoseUnit::kMgDl ? kScale : kScale * kScale;
    // Rounding comes before the factor of 10, so the result is a whole mg/dL in tenths: 111.699
    // becomes 112, then 1120.
    return rounded(mg_thousandths, divisor) * 10;
  }
  if (from == GlucoseUnit::kMmolL) return rounded(value, kScale / 10);
  // mg/dL / 18.016, in tenths: value * 10 / 18016.
  return rounded(static_cast<std::int64_t>(value) * 10, kMgPerMmolThousandths);
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

std::string_view glucose_unit_text(GlucoseUnit unit) {
  return unit == GlucoseUnit::kMgDl ? "mg/dL" : "mmol/L";
}

std::optional<GlucoseUnit> parse_glucose_unit(std::string_view text) {
  for (const GlucoseUnit unit : {GlucoseUnit::kMgDl, GlucoseUnit::kMmolL}) {
    if (same_words(text, glucose_unit_text(unit))) return unit;
  }
  return std::nullopt;
}

std::string_view reading_kind_word(ReadingKind kind) {
  // The enum and the words must keep the same order, here and in parse_reading_kind, which turns
  // an index back into a kind.
  return kReadingKindWords[static_cast<std::size_t>(kind)];
}

std::optional<ReadingKind> parse_reading_kind(std::string_view word) {
  for (int kind = 0; kind < kReadingKindCount; ++kind) {
    if (same_words(word, kReadingKindWords[static_cast<std::size_t>(kind)]))
      return static_cast<ReadingKind>(kind);
  }
  return std::nullopt;
}

std::string glucose_value_refusal(std::string_view typed, GlucoseUnit unit) {
  if (same_words(typed, "HI") || same_words(typed, "LO")) return {};
  const std::optional<long> value = thousandths(typed);
  const bool mg = unit == GlucoseUnit::kMgDl;
  if (!value)
    return mg ? "Type the value as the meter shows it, as 112, or HI or LO."
              : "Type the value as the meter shows it, as 6.2, or HI or LO.";
  const MeterRange& range = meter_range(unit);
  if (*value < range.lowest)
    return mg ? "A meter shows nothing below 20 mg/dL: type LO if it said LO."
              : "A meter shows nothing below 1.1 mmol/L: type LO if it said LO.";
  if (*value > range.highest)
    return mg ? "A meter shows nothing above 600 mg/dL: type HI if it said HI."
              : "A meter shows nothing above 33.3 mmol/L: type HI if it said HI.";
  return {};
}

std::optional<GlucoseValue> read_glucose_value(std::string_view typed, GlucoseUnit unit) {
  if (!glucose_value_refusal(typed, unit).empty()) return std::nullopt;
  GlucoseValue value;
  value.unit = unit;
  if (same_words(typed, "HI")) {
    value.meter = GlucoseValue::Meter::kHigh;
    // Stored in capitals however it was typed, so that "hi" and "HI" compare equal as values.
    value.text = "HI";
  } else if (same_words(typed, "LO")) {
    value.meter = GlucoseValue::Meter::kLow;
    value.text = "LO";
  } else {
    // A number keeps its characters and is rounded only for showing, so switching units back and
    // forth loses nothing.
    value.text = std::string(typed);
  }
  return value;
}

std::optional<long> shown_tenths(const GlucoseValue& value, GlucoseUnit unit) {
  if (value.meter != GlucoseValue::Meter::kValue) return std::nullopt;
  const std::optional<long> typed = thousandths(value.text);
  if (!typed) return std::nullopt;
  return converted_tenths(*typed, value.unit, unit);
}

// Expects tenths of zero or more: -5 in mmol/L would come out as "0.-5", so a signed figure has to
// be passed as its magnitude. In mg/dL the last digit is dropped, 1120 giving "112".
std::string tenths_text(long tenths, GlucoseUnit unit) {
  if (unit == GlucoseUnit::kMgDl) return std::to_string(tenths / 10);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string shown_value_text(const GlucoseValue& value, GlucoseUnit unit) {
  if (value.meter == GlucoseValue::Meter::kHigh) return "HI";
  if (value.meter == GlucoseValue::Meter::kLow) return "LO";
  const std::optional<long> tenths = shown_tenths(value, unit);
  return tenths ? tenths_text(*tenths, unit) : value.text;
}

GlucoseTarget converted_target(const GlucoseTarget& target, GlucoseUnit from, GlucoseUnit to) {
  // Returning early spares a target typed finer than a meter shows: 80.5 mg/dL would otherwise be
  // rounded to 81.
  if (from == to) return target;
  // Tenths are hundreds of thousandths.
  const auto convert = [&](long tenths) { return converted_tenths(tenths * (kScale / 10), from, to); };
  GlucoseTarget converted = target;
  // Each end is rounded by itself: 80-130 mg/dL becomes 4.4-7.2 mmol/L, and under 180 becomes
  // under 10.
  if (target.low_tenths) converted.low_tenths = convert(*target.low_tenths);
  converted.high_tenths = convert(target.high_tenths);
  return converted;
}

std::string glucose_target_refusal(std::string_view text, GlucoseUnit unit) {
  const std::string example = unit == GlucoseUnit::kMgDl ? "80-130 or under 180" : "4.4-7.2 or under 10";
  const std::string unit_name(glucose_unit_text(unit));
  text = trimmed(text);
  const MeterRange& range = meter_range(unit);
  const auto within_meter = [&](long value) { return value >= range.lowest && value <= range.highest; };
  // A bare "under" has lost its blank to the trimming, so it fails this test and is refused below
  // for want of a dash.
  if (text.size() > 6 && same_words(text.substr(0, 6), "under ")) {
    const std::optional<long> high = thousandths(trimmed(text.substr(6)));
    if (!high) return "a glucose target is a range or a limit in " + unit_name + ", as " + example;
    if (!within_meter(*high)) return "a glucose target lies within what a meter shows in " + unit_name;
    return {};
  }
  const std::size_t dash = text.find('-');
  if (dash == std::string_view::npos)
    return "a glucose target is a range or a limit in " + unit_name + ", as " + example;
  const std::optional<long> low = thousandths(trimmed(text.substr(0, dash)));
  const std::optional<long> high = thousandths(trimmed(text.substr(dash + 1)));
  if (!low || !high) return "a glucose target is a range or a limit in " + unit_name + ", as " + example;
  if (!within_meter(*low) || !within_meter(*high))
    return "a glucose target lies within what a meter shows in " + unit_name;
  if (*low > *high) return "a glucose target's range goes from the lower value to the higher, as " + example;
  return {};
}

std::optional<GlucoseTarget> read_glucose_target(std::string_view text, GlucoseUnit unit) {
  // Past this check the numbers and the dash are known to be there, so the dereferences below
  // hold. Both functions must go on splitting the text the same way.
  if (!glucose_target_refusal(text, unit).empty()) return std::nullopt;
  text = trimmed(text);
  GlucoseTarget target;
  if (text.size() > 6 && same_words(text.substr(0, 6), "under ")) {
    target.under = true;
    // Divides by 100 to get plain tenths, not a meter's whole mg/dL: 180 becomes 1800 and 80.5
    // becomes 805.
    target.high_tenths = rounded(*thousandths(trimmed(text.substr(6))), kScale / 10);
    return target;
  }
  const std::size_t dash = text.find('-');
  target.low_tenths = rounded(*thousandths(trimmed(text.substr(0, dash))), kScale / 10);
  target.high_tenths = rounded(*thousandths(trimmed(text.substr(dash + 1))), kScale / 10);
  return target;
}

std::string glucose_target_text(const GlucoseTarget& target) {
  // A target is written as the plan wrote it: "under 10", "4.4-7.2", "80-130".
  const auto text = [&](long tenths) {
    // The target does not carry its unit, so a decimal is written only when there is one: 100
    // gives "10" and 72 gives "7.2". kMmolL merely picks the format with a decimal, for mg/dL too.
    return tenths % 10 == 0 ? std::to_string(tenths / 10) : tenths_text(tenths, GlucoseUnit::kMmolL);
  };
  if (target.under) return "under " + text(target.high_tenths);
  // A target that is not "under" must have its low end set.
  return text(*target.low_tenths) + "-" + text(target.high_tenths);
}

// The low test comes before any target, so 65 mg/dL is LOW even against 80-130, where 75 is only
// below. Targets must already be in settings.unit, as their tenths are compared without
// conversion.
GlucoseMark glucose_mark(const GlucoseValue& value, ReadingKind kind, const GlucoseSettings& settings) {
  if (value.meter == GlucoseValue::Meter::kLow) return GlucoseMark::kLow;
  const std::optional<long> shown = shown_tenths(value, settings.unit);
  const long low = settings.unit == GlucoseUnit::kMgDl ? kLowMgDlTenths : kLowMmolLTenths;
  // The rounded figure is compared, as the person sees it: 69.5 mg/dL counts as 70 and is not low.
  if (shown && *shown < low) return GlucoseMark::kLow;
  // Bedtime, night and other readings have no target, so past the low test they get no mark, HI
  // included.
  const std::optional<GlucoseTarget>& target = kind == ReadingKind::kAfter ? settings.after_meals
                                               : kind == ReadingKind::kBefore || kind == ReadingKind::kFasting
                                                   ? settings.before_meals
                                                   : std::optional<GlucoseTarget>();
  if (!target) return GlucoseMark::kNone;
  if (!shown) return GlucoseMark::kAbove;  // HI
  // The high end belongs to a range but not to a limit: 130 is within 80-130, while 180 is already
  // above "under 180".
  if (target->under ? *shown >= target->high_tenths : *shown > target->high_tenths)
    return GlucoseMark::kAbove;
  if (target->low_tenths && *shown < *target->low_tenths) return GlucoseMark::kBelow;
  return GlucoseMark::kNone;
}

std::string_view glucose_mark_text(GlucoseMark mark) {
  switch (mark) {
    case GlucoseMark::kAbove: return "^";
    case GlucoseMark::kBelow: return "v";
    case GlucoseMark::kLow: return "LOW";
    case GlucoseMark::kNone: break;
  }
  return " ";
}

std::string reading_figure(const GlucoseValue& value, ReadingKind kind, const GlucoseSettings& settings) {
  const GlucoseMark mark = glucose_mark(value, kind, settings);
  const std::string shown = shown_value_text(value, settings.unit);
  return mark == GlucoseMark::kNone ? shown : shown + " " + std::string(glucose_mark_text(mark));
}

bool is_time_of_day(std::string_view text) {
  // The length is settled first, so the indexes below stay inside the text; "7:30" without its
  // leading zero is refused.
  if (text.size() != 5 || text[2] != ':') return false;
  for (const std::size_t i : {0u, 1u, 3u, 4u}) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return (text[0] - '0') * 10 + (text[1] - '0') < 24 && text[3] < '6';
}

std::string time_of_day_text(double seconds_since_midnight) {
  // Seconds are cut off, not rounded, and the result is held within the day: 27059 gives 07:30 and
  // 86400 gives 23:59.
  const int minutes = std::clamp(static_cast<int>(seconds_since_midnight / 60), 0, 24 * 60 - 1);
  const auto two = [](int n) {
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
  };
  return two(minutes / 60) + ":" + two(minutes % 60);
}

}  // namespace forkwise
