#include "plan/glucose_screens.h"

#include <algorithm>
#include <vector>

#include "diary/calendar_date.h"
#include "diary/care_record.h"
#include "diary/glucose_review.h"
#include "diary/meal_plan.h"
#include "plan/day_view_frame.h"
#include "text/columns.h"
#include "ui/box_chars.h"
#include "ui/clear_rows.h"
#include "ui/colors.h"
#include "ui/pick_list.h"

namespace forkwise {

namespace {

constexpr int kHeaderRow = kDayHeaderRow;
constexpr int kDayNotesRow = 20;
constexpr int kTargetsRow = 21;
constexpr int kMarksRow = 22;
constexpr int kMessageRow = kDayMessageRow;
constexpr int kKeysRow = 24;
constexpr int kRowWidth = kDayRowWidth;

constexpr int kNameColumn = 2;
constexpr int kBeforeColumn = 14;
constexpr int kAfterColumn = 30;
constexpr int kOtherColumn = 46;
constexpr int kOtherWidth = 26;
constexpr int kNotesColumn = 73;
constexpr int kNoteTextColumn = 4;

constexpr char kSelected = '\x10';  // ►
// What a check answers for a line left with nothing typed.
constexpr std::string_view kLeave = "\x01";
constexpr int kTimeColor = kTextColor;
constexpr int kValueColor = kExchangeColor;
constexpr int kMarkedColor = kNoteColor;

constexpr std::string_view kKeys = "\x18\x19 MEAL  G GLUCOSE  N NOTE  L LIST  R RECORD  V REVIEW  H HELP";
constexpr std::string_view kMoreKeys =
    "PgUp PgDn [ ] OTHER DAY  T TODAY  Tab FOODS  Enter FOODS AT THE MEAL  Esc END";

void put(Console& console, int row, int column, int color, std::string_view text) {
  put_text(console, row, column, color, text);
}

int figure_color(const GlucoseReading& reading, const GlucoseSettings& settings) {
  switch (glucose_mark(reading.value, reading.kind, settings)) {
    case GlucoseMark::kLow: return kMessageColor;
    case GlucoseMark::kAbove:
    case GlucoseMark::kBelow: return kMarkedColor;
    case GlucoseMark::kNone: break;
  }
  return kValueColor;
}

// "07:30 6.2 ^" at `column`: the time, then the figure in its colour.
int put_reading(Console& console, int row, int column, const GlucoseReading& reading,
                const GlucoseSettings& settings) {
  put(console, row, column, kTimeColor, reading.time);
  const std::string figure = reading_figure(reading.value, reading.kind, settings);
  put(console, row, column + 6, figure_color(reading, settings), figure);
  return 6 + static_cast<int>(figure.size());
}

// The meal's notes in one line, each led by its time when it has one.
std::string notes_line(const std::vector<const MealNote*>& notes) {
  std::string line;
  for (const MealNote* note : notes) {
    if (!line.empty()) line += "; ";
    if (!note->time.empty()) line += note->time + " ";
    line += note->text;
  }
  return line;
}

std::string cut(std::string text, std::size_t room) {
  if (text.size() > room) text = text.substr(0, room - 1) + "\xAF";  // »
  return text;
}

void draw_meal(Console& console, int row, const std::string& meal, const PlanState& state, bool selected) {
  const GlucoseSettings& settings = plan_on(state.plans, state.viewed).glucose;
  if (selected) put(console, row, 1, kHighlightColor, std::string(1, kSelected));
  put(console, row, kNameColumn, selected ? kHighlightColor : kTextColor,
      std::string_view(meal).substr(0, MealPlan::kMaxNameLength));
  const std::vector<const GlucoseReading*> readings = meal_readings(state.diary.readings, state.viewed, meal);
  // The first reading before the meal and the last after it have their
  // columns; the others stand beside them.
  const GlucoseReading* before = nullptr;
  const GlucoseReading* after = nullptr;
  for (const GlucoseReading* reading : readings) {
    if (reading->kind == ReadingKind::kBefore && !before) before = reading;
    if (reading->kind == ReadingKind::kAfter) after = reading;
  }
  if (before) put_reading(console, row, kBeforeColumn, *before, settings);
  if (after) put_reading(console, row, kAfterColumn, *after, settings);
  int column = kOtherColumn;
  int others = 0;
  for (const GlucoseReading* reading : readings) {
    if (reading == before || reading == after) continue;
    const std::string word(reading_kind_word(reading->kind));
    const int width = static_cast<int>(word.size()) + 1 + 6 +
                      static_cast<int>(reading_figure(reading->value, reading->kind, settings).size());
    if (others == 0 || column + width < kOtherColumn + kOtherWidth - 3) {
      put(console, row, column, kFrameColor, word);
      column += static_cast<int>(word.size()) + 1;
      column += put_reading(console, row, column, *reading, settings) + 1;
    } else {
      put(console, row, kOtherColumn + kOtherWidth - 3, kFrameColor, "+");
    }
    ++others;
  }
  const std::vector<const MealNote*> notes = meal_notes(state.diary.notes, state.viewed, meal);
  if (!notes.empty()) {
    put(console, row, kNotesColumn, kNoteColor,
        notes.size() == 1 ? "1 note" : std::to_string(notes.size()) + " notes");
    put(console, row + 1, kNoteTextColumn, kTextColor,
        cut(notes_line(notes), static_cast<std::size_t>(kRowWidth - kNoteTextColumn + 1)));
  }
}

std::string targets_line(const GlucoseSettings& settings) {
  if (!settings.before_meals && !settings.after_meals)
    return "TARGETS  none in FORKPLAN: the care team sets them (H tells how)";
  std::string line = "TARGETS  ";
  if (settings.before_meals) line += "before meals " + glucose_target_text(*settings.before_meals) + "  ";
  if (settings.after_meals) line += "after meals " + glucose_target_text(*settings.after_meals) + "  ";
  return line + std::string(glucose_unit_text(settings.unit));
}

std::string marks_line(const GlucoseSettings& settings) {
  const std::string low = settings.unit == GlucoseUnit::kMgDl ? "70 mg/dL" : "3.9 mmol/L";
  return "MARKS    ^ above the target   v below the target   LOW below " + low;
}

}  // namespace

void draw_glucose_day(Console& console, const GlucoseDayView& view) {
  const GlucoseSettings& settings = plan_on(view.state.plans, view.state.viewed).glucose;
  draw_day_title(console, view.figures.date, view.today,
                 "GLUCOSE IN " + std::string(glucose_unit_text(settings.unit)));
  put(console, kHeaderRow, kNameColumn, kFrameColor, "MEAL");
  put(console, kHeaderRow, kBeforeColumn, kFrameColor, "BEFORE");
  put(console, kHeaderRow, kAfterColumn, kFrameColor, "AFTER");
  put(console, kHeaderRow, kOtherColumn, kFrameColor, "OTHER READINGS");
  put(console, kHeaderRow, kNotesColumn, kFrameColor, "NOTES");

  const auto& meals = view.figures.meals;
  draw_meal_rows(console, static_cast<int>(meals.size()), view.selected_meal, [&](int row, int meal) {
    draw_meal(console, row, meals[static_cast<std::size_t>(meal)].name, view.state,
              meal == view.selected_meal);
  });

  draw_day_foot(console, view.message, view.message_is_note, kKeys, kMoreKeys);
  put(console, kDayNotesRow, kNameColumn, kFrameColor, "DAY");
  const std::vector<const MealNote*> day_notes = meal_notes(view.state.diary.notes, view.figures.date, "");
  put(console, kDayNotesRow, kBeforeColumn - 4, kTextColor,
      day_notes.empty()
          ? std::string("no note of the whole day (N, then D)")
          : cut(notes_line(day_notes), static_cast<std::size_t>(kRowWidth - kBeforeColumn + 5)));
  put(console, kTargetsRow, kNameColumn, kFrameColor, targets_line(settings));
  put(console, kMarksRow, kNameColumn, kFrameColor, marks_line(settings));
  console.color(kTextColor);
}

namespace {

// A line typed on the message row; the reason of a refusal is said there
// for two seconds and the line asked again.
template <typename Check>
std::optional<std::string> ask_on_message_row(Console& console, const std::string& prompt, Check refusal) {
  for (;;) {
    clear_row(console, kMessageRow);
    console.locate(kMessageRow, 1);
    console.color(kTextColor);
    const std::string text = console.input_text(prompt, Ask::kNoQuestion, AfterEnter::kStay);
    const std::string why = refusal(text);
    if (why.empty()) return text;
    if (why == kLeave) return std::nullopt;
    clear_row(console, kMessageRow);
    put(console, kMessageRow, 1, kMessageColor, whole_words(why, kRowWidth));
    console.pause(2);
  }
}

std::optional<ReadingKind> ask_kind(Console& console, const std::string& meal) {
  clear_row(console, kMessageRow);
  put(console, kMessageRow, 1, kNoteColor,
      "Glucose at " + meal + ": 1 BEFORE 2 AFTER 3 FASTING 4 BEDTIME 5 NIGHT 6 OTHER");
  for (;;) {
    const Key key = console.wait_key();
    const char ch = key.size() == 1 ? key.front() : 0;
    if (ch == kEsc) return std::nullopt;
    if (ch >= '1' && ch < '1' + kReadingKindCount) return static_cast<ReadingKind>(ch - '1');
    console.beep();
  }
}

std::optional<std::string> ask_time(Console& console, std::string_view now) {
  const std::string prompt = now.empty() ? "Time of the reading, as 07:30: "
                                         : "Time, as 07:30 (Enter alone: " + std::string(now) + "): ";
  std::optional<std::string> time =
      ask_on_message_row(console, prompt, [&](const std::string& text) -> std::string {
        if (text.empty()) return now.empty() ? std::string(kLeave) : "";
        if (text == "done" || text == "DONE") return std::string(kLeave);
        return is_time_of_day(text) ? "" : "A time is written with two figures each, as 07:30 or 21:05.";
      });
  if (time && time->empty()) time = std::string(now);
  return time;
}

}  // namespace

std::optional<GlucoseValue> ask_glucose_value(Console& console, GlucoseUnit unit, std::string_view kept) {
  const std::string unit_text(glucose_unit_text(unit));
  const std::string prompt =
      kept.empty() ? "Glucose in " + unit_text + " (or HI, LO): "
                   : "Glucose in " + unit_text + " (Enter alone keeps " + std::string(kept) + "): ";
  const std::optional<std::string> text =
      ask_on_message_row(console, prompt, [&](const std::string& typed) -> std::string {
        if (typed.empty() || typed == "done" || typed == "DONE") return std::string(kLeave);
        return glucose_value_refusal(typed, unit);
      });
  if (!text) return std::nullopt;
  return read_glucose_value(*text, unit);
}

std::optional<std::string> ask_note_text(Console& console, std::string_view kept) {
  const std::string prompt = kept.empty() ? "Note: " : "Note (Enter alone keeps it): ";
  return ask_on_message_row(console, prompt, [](const std::string& typed) -> std::string {
    return typed.find_first_not_of(' ') == std::string::npos ? std::string(kLeave) : "";
  });
}

namespace {

constexpr int kReviewFirstRow = 4;
constexpr int kReviewLastRow = 22;
constexpr std::string_view kReviewDescribes =
    "These figures describe the readings kept; they advise nothing.";

std::string review_title(const GlucoseReview& review, int days) {
  return "MEAL AND GLUCOSE REVIEW  the " + std::to_string(days) + " days up to " +
         long_date_text(review.last);
}

std::string review_subtitle(const GlucoseReview& review) {
  return "Rise in " + std::string(glucose_unit_text(review.unit)) +
         " from before a meal to after it; PAIRS: days with both readings";
}

}  // namespace

std::vector<std::string> glucose_review_page(const PlanState& state, int days) {
  const GlucoseReview review = glucose_review(
      state.plans, diary_days(state, add_days(state.viewed, 1 - std::max(days, 1)), state.viewed),
      state.viewed, days);
  std::vector<std::string> lines = {review_title(review, days), review_subtitle(review), ""};
  for (std::string& line : review_lines(review)) lines.push_back(std::move(line));
  lines.emplace_back();
  lines.emplace_back(kReviewDescribes);
  return lines;
}

void show_glucose_review(Console& console, const PlanState& state,
                         const std::function<bool(const std::vector<std::string>&)>& print) {
  std::size_t span = 1;  // 14 days
  std::string note;
  for (;;) {
    const int days = kReviewSpans[span];
    const GlucoseReview review = glucose_review(
        state.plans, diary_days(state, add_days(state.viewed, 1 - std::max(days, 1)), state.viewed),
        state.viewed, days);
    const std::vector<std::string> lines = review_lines(review);
    console.color(kTextColor, kScreenBackground);
    console.cls();
    put(console, 1, 1, kNoteColor, review_title(review, days));
    put(console, 2, 1, kFrameColor, review_subtitle(review));
    put(console, 3, 1, kFrameColor, lines.front());
    int row = kReviewFirstRow;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      if (row == kReviewLastRow && i + 1 < lines.size()) {
        put(console, row, 1, kFrameColor, " more on the printed page (P)");
        break;
      }
      const bool too_few = lines[i].find("too few readings") != std::string::npos;
      put(console, row++, 1, too_few ? kFrameColor : kTextColor, lines[i]);
    }
    put(console, kMessageRow, 1, kNoteColor, note.empty() ? kReviewDescribes : std::string_view(note));
    note.clear();
    put(console, kKeysRow, 1, kFrameColor, "Space SPAN OF 7, 14, 30 OR 90 DAYS   P PRINT   Esc BACK");
    console.color(kTextColor);
    const Key key = console.wait_key();
    const char ch = key.size() == 1 ? capital_key(key.front()) : 0;
    if (ch == kEsc) return;
    if (ch == ' ') {
      span = (span + 1) % kReviewSpans.size();
    } else if (ch == 'P') {
      if (print(glucose_review_page(state, days))) note = "The review is printed.";
    } else {
      console.beep();
    }
  }
}

std::optional<int> ask_record_days(Console& console, Date last) {
  const std::string prompt = "Record of how many days up to " + short_date_text(last) +
                             " (Enter alone: " + std::to_string(kDefaultRecordDays) + ", at most " +
                             std::to_string(kMaxRecordDays) + "): ";
  const std::optional<std::string> text =
      ask_on_message_row(console, prompt, [](const std::string& typed) -> std::string {
        if (typed.empty()) return {};
        if (typed == "done" || typed == "DONE") return std::string(kLeave);
        const bool digits = typed.size() <= 2 && typed.find_first_not_of("0123456789") == std::string::npos;
        if (!digits || std::stoi(typed) < 1 || std::stoi(typed) > kMaxRecordDays)
          return "The record holds 1 to " + std::to_string(kMaxRecordDays) + " days.";
        return {};
      });
  if (!text) return std::nullopt;
  return text->empty() ? kDefaultRecordDays : std::stoi(*text);
}

std::string enter_reading(Console& console, PlanState& state, PlanFiles& files, const std::string& meal,
                          std::string_view now) {
  const std::optional<ReadingKind> kind = ask_kind(console, meal);
  if (!kind) return {};
  const std::optional<std::string> time = ask_time(console, now);
  if (!time) return {};
  const std::optional<GlucoseValue> value =
      ask_glucose_value(console, plan_on(state.plans, state.viewed).glucose.unit);
  if (!value) return {};
  const GlucoseReading reading{state.viewed, meal, *time, *kind, *value, 0};
  return append_diary_lines(
      state, files, diary_line(reading),
      "the reading " + std::string(reading_kind_word(*kind)) + " " + meal + " at " + *time,
      "Glucose " + std::string(reading_kind_word(*kind)) + " " + meal + " at " + *time + ": " +
          reading_figure(*value, *kind, plan_on(state.plans, state.viewed).glucose) + ", kept.");
}

std::string enter_note(Console& console, PlanState& state, PlanFiles& files, const std::string& meal,
                       std::string_view now) {
  clear_row(console, kMessageRow);
  put(console, kMessageRow, 1, kNoteColor, "A note of  M " + meal + "  D THE WHOLE DAY   Esc BACK");
  std::string of;
  for (;;) {
    const Key key = console.wait_key();
    const char ch = key.size() == 1 ? capital_key(key.front()) : 0;
    if (ch == kEsc) return {};
    if (ch == 'M' && !meal.empty()) break;
    if (ch == 'D') {
      of = "the day";
      break;
    }
    console.beep();
  }
  const std::optional<std::string> text = ask_note_text(console);
  if (!text) return {};
  const MealNote note{state.viewed, of.empty() ? meal : std::string(), std::string(now), *text, 0};
  return append_diary_lines(state, files, diary_line(note), "the note of " + (of.empty() ? meal : of),
                            "The note of " + (of.empty() ? meal : of) + " is kept.");
}

}  // namespace forkwise
