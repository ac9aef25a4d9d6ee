/*
 * Turns a span of diary days into lines of text: a block for each day, then averages and glucose
 * statistics. care_record_lines lays out the page and takes its closing part from record_summary,
 * which walks the same dates again and returns plain numbers. Both look up the plan afresh for
 * each date, but take glucose unit and targets from the plan of the last day, so that readings
 * from the whole span can be averaged together. One table of figure columns drives the headings,
 * the meal rows and the averages. Readings are summed as integer tenths and rounded once, after
 * the last one is counted.
 */
#include "diary/care_record.h"

#include <algorithm>
#include <array>

#include "diary/day_nutrients.h"
#include "diary/exchange_lists.h"
#include "diary/plan_report.h"
#include "text/columns.h"
#include "text/number_format.h"

namespace forkwise {

namespace {

// Only add_packed and add_wrapped hold text to this width. The table rows are neither cut nor
// wrapped, so their column widths must add up to no more than this.
constexpr std::size_t kLineWidth = 79;
constexpr std::size_t kLabelWidth = 14;
constexpr std::size_t kListWidth = 7;
constexpr std::string_view kIndent = "  ";

std::string choices_text(float value) { return exchange_text(value); }

// The lambdas capture nothing, which lets them convert to the plain function pointers of
// DayFigureColumn. What `of` returns is added up over days and divided by their number, so it must
// be a quantity that can be averaged. Label and figures take 14 + 7 + 8 + 6 = 35 of the 79
// columns, which leaves 44 for the lists; a further row here narrows that.
constexpr std::array<DayFigureColumn, 3> kDayFigureColumns = {{
    {"CARB g", "g carbohydrate", 7, [](const MealFigures& m) { return m.nutrients.carbohydrate; },
     whole_number_text},
    {"CHOICES", "carb choices", 8, [](const MealFigures& m) { return m.carb_choices; }, choices_text},
    {"KCAL", "kcal", 6, [](const MealFigures& m) { return m.nutrients.calories; }, whole_number_text},
}};

// Walks the lists and the figure columns in the same order and with the same widths as
// figures_row; a change to one needs the same change in the other, or titles and figures no longer
// line up.
std::string figures_header() {
  std::string line = left_aligned("", kLabelWidth);
  for (const std::string_view title : kListTitles) line += right_aligned(title, kListWidth);
  for (const DayFigureColumn& column : kDayFigureColumns) line += right_aligned(column.title, column.width);
  return line;
}

// A meal's or a day's row: eaten/planned of each list, then its figures.
std::string figures_row(std::string_view label, const MealFigures& meal) {
  std::string line = left_aligned(label, kLabelWidth);
  // The eaten/planned text is given 6 of the column's 7 characters, which leaves room for a blank
  // between neighbouring lists.
  for (int list = 0; list < kListCount; ++list)
    line += figure_column(
        eaten_of_planned(list_amount(meal.eaten, list), list_amount(meal.planned, list), kListWidth - 1),
        kListWidth);
  for (const DayFigureColumn& column : kDayFigureColumns)
    line += figure_column(column.text(column.of(meal)), column.width);
  return line;
}

// Items parted by blanks on lines of at most kLineWidth, the first led by
// `lead`, the others by as many blanks; an item too long for a line is cut.
void add_packed(std::vector<std::string>& lines, const std::string& lead,
                const std::vector<std::string>& items, std::string_view gap = "   ") {
  // With no items nothing is added, not even the lead, so a meal without readings has no glucose
  // line.
  std::string line = lead;
  bool empty = true;
  for (std::string item : items) {
    // The lead must be shorter than kLineWidth, since this is an unsigned subtraction. For the
    // lead "  glucose ", 10 characters, an item may take 69.
    const std::size_t room = kLineWidth - lead.size();
    if (item.size() > room) item.resize(room);
    // The gap is counted only when an item already stands on the line. At a break it is dropped,
    // so with ", " as the gap a full line ends without its comma.
    if (!empty && line.size() + gap.size() + item.size() > kLineWidth) {
      lines.push_back(line);
      line = std::string(lead.size(), ' ');
      empty = true;
    }
    if (!empty) line += gap;
    line += item;
    empty = false;
  }
  if (!empty) lines.push_back(line);
}

// A text's words on lines of at most kLineWidth, led by `lead`.
void add_wrapped(std::vector<std::string>& lines, const std::string& lead, std::string_view text) {
  std::vector<std::string> words;
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    // A blank at the very start gives no word, so leading blanks and runs of blanks shrink to the
    // single gap that add_packed puts between words.
    if (blank != 0) words.emplace_back(text.substr(0, blank));
    text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
  }
  add_packed(lines, lead, words, " ");
}

std::string reading_item(const GlucoseReading& reading, const GlucoseSettings& settings) {
  return std::string(reading_kind_word(reading.kind)) + " " + reading.time + " " +
         reading_figure(reading.value, reading.kind, settings);
}

void add_notes(std::vector<std::string>& lines, const std::vector<const MealNote*>& notes) {
  // The time is part of the lead, so the further lines of a long note are indented to stand under
  // its text, not under the time.
  for (const MealNote* note : notes)
    add_wrapped(lines, std::string(kIndent) + "note " + (note->time.empty() ? "" : note->time + " "),
                note->text);
}

// Changes A to Z only and leaves other bytes as they are, whatever the locale. record_summary uses
// the result as a key for grouping, not for display.
std::string lower(std::string text) {
  for (char& ch : text) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
  return text;
}

// Which target a kind of reading is measured against, if any.
const std::optional<GlucoseTarget>& target_of(ReadingKind kind, const GlucoseSettings& settings) {
  // Static because the function returns a reference: a local empty optional would be gone by the
  // time the caller looked at it.
  static const std::optional<GlucoseTarget> none;
  if (kind == ReadingKind::kAfter) return settings.after_meals;
  if (kind == ReadingKind::kBefore || kind == ReadingKind::kFasting) return settings.before_meals;
  return none;
}

// A group of readings while it is being counted. `averaged` is kept apart from stats.count because
// a reading without a figure is counted but has nothing to add to `sum`, which is in tenths of the
// plan's unit.
struct StatsSum {
  ReadingStats stats;
  long sum = 0;
  int averaged = 0;
};

// A low reading is counted whether or not a target applies to its kind. "Within" is tested only
// under a target, since a reading that has none to miss may also carry no mark and would otherwise
// pass as within.
void count_reading(StatsSum& sum, const GlucoseReading& reading, const GlucoseSettings& settings) {
  ++sum.stats.count;
  if (const std::optional<long> tenths = shown_tenths(reading.value, settings.unit)) {
    sum.sum += *tenths;
    ++sum.averaged;
  }
  const GlucoseMark mark = glucose_mark(reading.value, reading.kind, settings);
  if (mark == GlucoseMark::kLow) ++sum.stats.lows;
  if (target_of(reading.kind, settings)) {
    ++sum.stats.with_target;
    if (mark == GlucoseMark::kNone) ++sum.stats.within;
  }
}

// The average as a meter would show it: whole mg/dL, mmol/L to tenths.
void finish(StatsSum& sum, GlucoseUnit unit) {
  // Leaves the average empty when no reading had a figure, which also avoids a division by zero;
  // stats_row then prints "-".
  if (sum.averaged == 0) return;
  const long step = unit == GlucoseUnit::kMgDl ? 10 : 1;
  // Rounds half up in integers by adding half the divisor, with everything doubled. For 100 and
  // 105 mg/dL the sum is 2050 tenths: 4100 / 10 + 2 = 412, 412 / 4 = 103, times 10 gives 1030
  // tenths, so 102.5 becomes 103. For 5.5 and 5.6 mmol/L: 222 + 2 = 224, 224 / 4 = 56 tenths.
  const long twice = 2 * sum.sum / step + sum.averaged;
  sum.stats.average_tenths = twice / (2L * sum.averaged) * step;
}

std::string share_text(const ReadingStats& stats) {
  if (stats.with_target == 0) return "no target";
  // Rounds to the nearest percent: 2 within of 3 gives (400 + 3) / 6 = 67. The test above keeps
  // the divisor from being zero.
  const long percent = (200L * stats.within + stats.with_target) / (2L * stats.with_target);
  return std::to_string(percent) + "% (" + std::to_string(stats.within) + " of " +
         std::to_string(stats.with_target) + ")";
}

// The widths 22, 8, 9, 18 and 6 are repeated in the GLUCOSE heading of care_record_lines and must
// change together with it.
std::string stats_row(const ReadingStats& stats, GlucoseUnit unit) {
  return left_aligned(stats.label, 22) + right_aligned(std::to_string(stats.count), 8) +
         right_aligned(stats.average_tenths ? tenths_text(*stats.average_tenths, unit) : "-", 9) +
         right_aligned(share_text(stats), 18) + right_aligned(std::to_string(stats.lows), 6);
}

}  // namespace

std::span<const DayFigureColumn> day_figure_columns() { return kDayFigureColumns; }

RecordSummary record_summary(const PlanHistory& plans, const DiaryRead& diary, Date first, Date last) {
  const MealPlan& plan = plan_on(plans, last);
  const GlucoseSettings& settings = plan.glucose;
  RecordSummary summary;
  summary.figures_a_day.assign(kDayFigureColumns.size(), 0.0f);
  // Before and after each meal of the plan in its order, the meals the diary
  // adds after them, then the other kinds at any meal.
  std::vector<std::pair<std::string, StatsSum>> groups;
  // Finds a group regardless of letter case or adds it at the end; the label keeps the spelling
  // that came first. The result refers into `groups`, and a later call may move the vector's
  // contents, so use it before calling again.
  const auto group = [&](const std::string& label) -> StatsSum& {
    for (auto& [key, sum] : groups) {
      if (key == lower(label)) return sum;
    }
    groups.push_back({lower(label), StatsSum{{label, 0, {}, 0, 0, 0}, 0, 0}});
    return groups.back().second;
  };
  // Creating these groups before any reading is seen fixes their order to the plan's, not the
  // diary's. Those that stay empty are left out further down.
  for (const PlannedMeal& meal : plan.meals) {
    group(meal.name + " before");
    group(meal.name + " after");
  }
  // Indexed by the numeric value of ReadingKind, so kReadingKindWords needs an entry for each
  // kind. The places for before and after stay at count 0 and are skipped.
  std::vector<StatsSum> other_kinds(kReadingKindWords.size());
  StatsSum all{{"all readings", 0, {}, 0, 0, 0}, 0, 0};
  for (Date date = first; date <= last; date = add_days(date, 1)) {
    ++summary.days;
    const DayFigures figures = day_figures(plan_on(plans, date), diary.entries, date);
    // The planned amounts are summed only for days with foods too, so that eaten and planned are
    // averages over the same days.
    if (figures.day.food_count > 0) {
      ++summary.days_with_foods;
      summary.eaten_a_day += figures.day.eaten;
      summary.planned_a_day += figures.day.planned;
      for (std::size_t i = 0; i < kDayFigureColumns.size(); ++i)
        summary.figures_a_day[i] += kDayFigureColumns[i].of(figures.day);
    }
    for (const GlucoseReading& reading : diary.readings) {
      if (reading.date != date) continue;
      const bool at_meal = reading.kind == ReadingKind::kBefore || reading.kind == ReadingKind::kAfter;
      StatsSum& sum = at_meal ? group(reading.meal + " " + std::string(reading_kind_word(reading.kind)))
                              : other_kinds[static_cast<std::size_t>(reading.kind)];
      if (!at_meal) sum.stats.label = std::string(reading_kind_word(reading.kind));
      count_reading(sum, reading, settings);
      // Each reading is counted a second time here, so the overall average weighs single readings
      // and is not an average of the groups' averages.
      count_reading(all, reading, settings);
    }
  }
  // Without such a day the sums stay at zero and are not divided; callers must look at
  // days_with_foods before showing them as averages.
  if (summary.days_with_foods > 0) {
    const auto days = static_cast<float>(summary.days_with_foods);
    Exchanges eaten;
    Exchanges planned;
    for (int list = 0; list < kListCount; ++list) {
      list_amount(eaten, list) = list_amount(summary.eaten_a_day, list) / days;
      list_amount(planned, list) = list_amount(summary.planned_a_day, list) / days;
    }
    summary.eaten_a_day = eaten;
    summary.planned_a_day = planned;
    for (float& figure : summary.figures_a_day) figure /= days;
  }
  for (auto& [key, sum] : groups) {
    if (sum.stats.count == 0) continue;
    finish(sum, settings.unit);
    summary.readings.push_back(sum.stats);
  }
  for (StatsSum& sum : other_kinds) {
    if (sum.stats.count == 0) continue;
    finish(sum, settings.unit);
    summary.readings.push_back(sum.stats);
  }
  finish(all, settings.unit);
  summary.all = all.stats;
  return summary;
}

std::vector<std::string> care_record_lines(const PlanHistory& plans, const DiaryRead& diary, Date last,
                                           int days) {
  const MealPlan& plan = plan_on(plans, last);
  const GlucoseSettings& settings = plan.glucose;
  const std::string unit(glucose_unit_text(settings.unit));
  // Both ends count: 3 days ending on the 20th begin on the 18th. A request for 0 or fewer days
  // gives 1, and one for more than kMaxRecordDays gives that maximum.
  const Date first = add_days(last, 1 - std::clamp(days, 1, kMaxRecordDays));
  std::vector<std::string> lines;
  lines.push_back("FORKPLAN RECORD FOR THE CARE TEAM");
  const int count = std::clamp(days, 1, kMaxRecordDays);
  lines.push_back(long_date_text(first) + " to " + long_date_text(last) + " (" + std::to_string(count) +
                  (count == 1 ? " day)" : " days)"));
  std::string targets;
  if (settings.before_meals) targets += "before meals " + glucose_target_text(*settings.before_meals);
  if (settings.after_meals)
    targets += std::string(targets.empty() ? "" : ", ") + "after meals " +
               glucose_target_text(*settings.after_meals);
  lines.push_back("Glucose in " + unit + "; targets: " + (targets.empty() ? "none" : targets) + ".");
  lines.push_back("^ above the target, v below it, LOW below " +
                  std::string(settings.unit == GlucoseUnit::kMgDl ? "70 mg/dL" : "3.9 mmol/L") +
                  "; HI, LO as the meter said.");
  lines.push_back("Exchanges eaten/planned; 1 carb choice = " + amount_text(plan.carb_portion) +
                  " g carbohydrate.");

  for (Date date = first; date <= last; date = add_days(date, 1)) {
    // Passes the whole diary, not just its entries, so that a meal with only a reading or a note
    // gets a row to print it under. Such meals add nothing to the day's totals, which is why
    // record_summary can do with the entries alone.
    const DayFigures figures = day_figures(plan_on(plans, date), diary, date);
    lines.emplace_back();
    lines.push_back(std::string(kLineWidth, '='));
    std::string heading = long_date_text(date);
    // Raises a to z only, in place, so the heading keeps its length.
    for (char& ch : heading) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
    lines.push_back(heading);
    lines.push_back(figures_header());
    for (const MealFigures& meal : figures.meals) {
      lines.push_back(figures_row(meal.name, meal));
      for (const DiaryEntry* entry : meal_entries(diary.entries, date, meal.name)) {
        lines.push_back(std::string(kIndent) + right_aligned(entry->food.quantity_text, 4) + " " +
                        entry->food.unit + " " + without_blanks(entry->food.name));
      }
      std::vector<std::string> readings;
      for (const GlucoseReading* reading : meal_readings(diary.readings, date, meal.name))
        readings.push_back(reading_item(*reading, settings));
      add_packed(lines, std::string(kIndent) + "glucose ", readings);
      add_notes(lines, meal_notes(diary.notes, date, meal.name));
    }
    lines.push_back(figures_row("THE DAY", figures.day));
    const ExtraTotals extras = day_nutrients(figures, diary.entries).day;
    if (figures.day.food_count > 0)
      add_packed(lines, std::string(kIndent),
                 {extra_total_text(kFibre, extras.nutrients[kFibre]),
                  extra_total_text(kSodium, extras.nutrients[kSodium])});
    add_notes(lines, meal_notes(diary.notes, date, ""));
  }

  const RecordSummary summary = record_summary(plans, diary, first, last);
  lines.emplace_back();
  lines.push_back(std::string(kLineWidth, '='));
  lines.push_back("SUMMARY OF THE " + std::to_string(summary.days) + (summary.days == 1 ? " DAY" : " DAYS") +
                  " (" + std::to_string(summary.days_with_foods) + " with foods entered)");
  // The averages are over the days with foods: with none there is none to
  // give (a plan of 0 a day would be wrong).
  if (summary.days_with_foods == 0) {
    lines.push_back("  no foods entered in these days");
  } else {
    std::string header = left_aligned("AVERAGE A DAY", kLabelWidth);
    for (const std::string_view title : kListTitles) header += right_aligned(title, kListWidth);
    lines.push_back(header);
    std::string eaten = left_aligned("  eaten", kLabelWidth);
    std::string planned = left_aligned("  plan", kLabelWidth);
    for (int list = 0; list < kListCount; ++list) {
      eaten += figure_column(exchange_text(list_amount(summary.eaten_a_day, list)), kListWidth);
      planned += figure_column(exchange_text(list_amount(summary.planned_a_day, list)), kListWidth);
    }
    lines.push_back(eaten);
    lines.push_back(planned);
    std::vector<std::string> figures;
    // The average goes through the column's own `text` function, so it is written in the same form
    // as the daily figures above it.
    for (std::size_t i = 0; i < kDayFigureColumns.size(); ++i)
      figures.push_back(figure_or_mark(kDayFigureColumns[i].text(summary.figures_a_day[i])) + " " +
                        std::string(kDayFigureColumns[i].average));
    add_packed(lines, std::string(kIndent), figures, ", ");
  }
  lines.emplace_back();
  lines.push_back(left_aligned("GLUCOSE (" + unit + ")", 22) + right_aligned("COUNT", 8) +
                  right_aligned("AVERAGE", 9) + right_aligned("WITHIN TARGET", 18) +
                  right_aligned("LOWS", 6));
  // The row for all readings is left out when there are none, so this sentence stands alone under
  // the heading.
  if (summary.all.count == 0) lines.push_back("  no readings in these days");
  for (const ReadingStats& stats : summary.readings) lines.push_back(stats_row(stats, settings.unit));
  if (summary.all.count > 0) lines.push_back(stats_row(summary.all, settings.unit));
  return lines;
}

}  // namespace forkwise
