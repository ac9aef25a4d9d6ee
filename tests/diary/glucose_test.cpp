/*
 * Checks the path of a glucose reading from typed text to what the diary shows. read_glucose_value
 * turns the text and its unit into a value, shown_value_text writes that value in either unit, and
 * glucose_mark sets it against a plan's targets. Text that cannot be read gives an empty optional,
 * and a matching refusal function gives the reason as a sentence. The expected strings are exact,
 * so a change of wording in the diary has to be made here too.
 */
#include "diary/glucose.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace forkwise {
namespace {

constexpr GlucoseUnit kMg = GlucoseUnit::kMgDl;
constexpr GlucoseUnit kMmol = GlucoseUnit::kMmolL;

// For text known to be readable: dereferencing an empty optional is undefined behaviour. Refused
// text goes through read_glucose_value itself, as in the next test.
GlucoseValue typed(std::string_view text, GlucoseUnit unit) { return *read_glucose_value(text, unit); }

TEST(Glucose, ShowsAValueInEitherUnitRoundedAsAMeterShowsIt) {
  struct Case {
    std::string typed;
    GlucoseUnit unit;
    std::string in_mg;
    std::string in_mmol;
  };
  // The other unit is worked out from the value as typed, not from the rounded one shown. 112.5
  // mg/dL shows as 113, yet 112.5 / 18.016 = 6.24 gives 6.2, where 113 would give 6.3. In the same
  // way 4.45 mmol/L shows as 4.5 but converts to 80, not 81. HI and LO carry no number and stay
  // words in both units.
  const std::vector<Case> cases = {
      {"112", kMg, "112", "6.2"},      // 6.2167
      {"100", kMg, "100", "5.6"},      // 5.5506
      {"99", kMg, "99", "5.5"},        // 5.4951
      {"70", kMg, "70", "3.9"},        // 3.8854
      {"20", kMg, "20", "1.1"},        // 1.1101
      {"600", kMg, "600", "33.3"},     // 33.3037
      {"112.5", kMg, "113", "6.2"},    // a half goes up
      {"6.2", kMmol, "112", "6.2"},    // 111.70
      {"5.5", kMmol, "99", "5.5"},     // 99.088
      {"3.9", kMmol, "70", "3.9"},     // 70.26
      {"10", kMmol, "180", "10.0"},    // 180.16
      {"33.3", kMmol, "600", "33.3"},  // 599.93
      {"4.45", kMmol, "80", "4.5"},    // a half of a tenth goes up
      {"hi", kMmol, "HI", "HI"},      {"Lo", kMg, "LO", "LO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::optional<GlucoseValue> value = read_glucose_value(c.typed, c.unit);
    // Has to stop the test here, since the lines below dereference the value.
    ASSERT_TRUE(value);
    EXPECT_EQ(value->unit, c.unit);
    EXPECT_EQ(shown_value_text(*value, kMg), c.in_mg);
    EXPECT_EQ(shown_value_text(*value, kMmol), c.in_mmol);
  }
  // The text field puts the words in capitals but keeps typed digits, even a closing zero.
  EXPECT_EQ(typed("hi", kMg).text, "HI");
  EXPECT_EQ(typed("6.20", kMmol).text, "6.20");
}

TEST(Glucose, RefusesWhatNoMeterShowsWithTheReason) {
  struct Case {
    std::string typed;
    GlucoseUnit unit;
    std::string why;
  };
  // The limits are applied to the value before rounding: 19.9 would round to 20 and is still
  // refused. A sign, an exponent or a second point makes the text no number at all, so -5 gets the
  // advice on typing and not the message for low values.
  const std::vector<Case> cases = {
      {"19", kMg, "A meter shows nothing below 20 mg/dL: type LO if it said LO."},
      {"19.9", kMg, "A meter shows nothing below 20 mg/dL: type LO if it said LO."},
      {"601", kMg, "A meter shows nothing above 600 mg/dL: type HI if it said HI."},
      {"1.0", kMmol, "A meter shows nothing below 1.1 mmol/L: type LO if it said LO."},
      {"33.4", kMmol, "A meter shows nothing above 33.3 mmol/L: type HI if it said HI."},
      {"", kMg, "Type the value as the meter shows it, as 112, or HI or LO."},
      {"-5", kMmol, "Type the value as the meter shows it, as 6.2, or HI or LO."},
      {"1e2", kMg, "Type the value as the meter shows it, as 112, or HI or LO."},
      {"6.2.1", kMmol, "Type the value as the meter shows it, as 6.2, or HI or LO."},
      {"HIGH", kMg, "Type the value as the meter shows it, as 112, or HI or LO."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(glucose_value_refusal(c.typed, c.unit), c.why);
    EXPECT_FALSE(read_glucose_value(c.typed, c.unit));
  }
  // The limits themselves are accepted, and an empty reason means there is nothing to refuse.
  for (const std::string_view edge : {"20", "600"}) EXPECT_EQ(glucose_value_refusal(edge, kMg), "");
  for (const std::string_view edge : {"1.1", "33.3"}) EXPECT_EQ(glucose_value_refusal(edge, kMmol), "");
}

TEST(Glucose, MarksLowWhateverTheTargetsAndWhatPassesThem) {
  GlucoseSettings none;
  GlucoseSettings mg;
  mg.before_meals = read_glucose_target("80-130", kMg);
  mg.after_meals = read_glucose_target("under 180", kMg);
  GlucoseSettings mmol;
  mmol.unit = kMmol;
  mmol.before_meals = read_glucose_target("4.4-7.2", kMmol);
  mmol.after_meals = read_glucose_target("under 10", kMmol);
  struct Case {
    std::string typed;
    GlucoseUnit unit;
    ReadingKind kind;
    const GlucoseSettings& settings;
    GlucoseMark mark;
  };
  using K = ReadingKind;
  using M = GlucoseMark;
  // LOW comes first and needs no targets. A range includes both its ends, while "under" leaves out
  // its limit, so 180 after a meal is above "under 180". Fasting uses the target before meals;
  // bedtime has none. Values are compared as shown in the plan's unit: 180 mg/dL is 9.99 mmol/L,
  // shown as 10.0, and so is not under 10, while 130 mg/dL is 7.2 and stays within 4.4-7.2.
  const std::vector<Case> cases = {
      {"69", kMg, K::kBedtime, none, M::kLow},    {"70", kMg, K::kBefore, none, M::kNone},
      {"LO", kMg, K::kOther, none, M::kLow},      {"HI", kMg, K::kOther, none, M::kNone},
      {"400", kMg, K::kAfter, none, M::kNone},    {"3.8", kMmol, K::kNight, none, M::kLow},
      {"79", kMg, K::kBefore, mg, M::kBelow},     {"80", kMg, K::kBefore, mg, M::kNone},
      {"130", kMg, K::kFasting, mg, M::kNone},    {"131", kMg, K::kFasting, mg, M::kAbove},
      {"179", kMg, K::kAfter, mg, M::kNone},      {"180", kMg, K::kAfter, mg, M::kAbove},
      {"HI", kMg, K::kAfter, mg, M::kAbove},      {"250", kMg, K::kBedtime, mg, M::kNone},
      {"69", kMg, K::kAfter, mg, M::kLow},        {"3.9", kMmol, K::kBefore, mmol, M::kBelow},
      {"70", kMg, K::kBefore, mmol, M::kBelow},   {"69", kMg, K::kBefore, mmol, M::kLow},    // 3.8
      {"7.2", kMmol, K::kBefore, mmol, M::kNone}, {"130", kMg, K::kBefore, mmol, M::kNone},  // 7.2
      {"9.9", kMmol, K::kAfter, mmol, M::kNone},  {"180", kMg, K::kAfter, mmol, M::kAbove},  // 10.0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed + " " + std::string(reading_kind_word(c.kind)));
    EXPECT_EQ(glucose_mark(typed(c.typed, c.unit), c.kind, c.settings), c.mark);
  }
  EXPECT_EQ(glucose_mark_text(M::kLow), "LOW");
  EXPECT_EQ(glucose_mark_text(M::kAbove), "^");
}

TEST(Glucose, ReadsAndWritesTargetsInThePlansUnit) {
  EXPECT_EQ(glucose_target_text(*read_glucose_target("80-130", kMg)), "80-130");
  EXPECT_EQ(glucose_target_text(*read_glucose_target(" Under 180 ", kMg)), "under 180");
  EXPECT_EQ(glucose_target_text(*read_glucose_target("4.4 - 7.2", kMmol)), "4.4-7.2");
  EXPECT_EQ(glucose_target_text(*read_glucose_target("under 10", kMmol)), "under 10");
  for (const std::string_view bad : {"130-80", "under", "80 to 130", "5-8 mmol", "4.4-72"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(read_glucose_target(bad, kMmol));
    EXPECT_NE(glucose_target_refusal(bad, kMmol), "");
  }
}

TEST(Glucose, KnowsUnitsKindsAndTimes) {
  EXPECT_EQ(parse_glucose_unit("MMOL/l"), kMmol);
  EXPECT_EQ(parse_glucose_unit("mg/dl"), kMg);
  EXPECT_FALSE(parse_glucose_unit("mmol"));
  // Relies on the kinds being numbered from 0 without gaps, and on each kind's word reading back
  // as that same kind.
  for (int kind = 0; kind < kReadingKindCount; ++kind)
    EXPECT_EQ(parse_reading_kind(reading_kind_word(static_cast<ReadingKind>(kind))),
              static_cast<ReadingKind>(kind));
  EXPECT_FALSE(parse_reading_kind("lunch"));
  for (const std::string_view good : {"00:00", "07:30", "23:59"}) EXPECT_TRUE(is_time_of_day(good)) << good;
  for (const std::string_view bad : {"24:00", "7:30", "07:60", "07.30", "0730", ""})
    EXPECT_FALSE(is_time_of_day(bad)) << bad;
}

}  // namespace
}  // namespace forkwise
