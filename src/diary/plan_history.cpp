#include "diary/plan_history.h"

#include <algorithm>

#include "text/line_reader.h"

namespace forkwise {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kFromWord = "from";

struct FromLine {
  std::string_view date;  // as written
  std::string_view note;
};

// "from 2027-01-10" (any case, a colon after the date allowed, a comment
// after it): the line that starts a later plan. A meal called From has its
// colon right after the name, and stays a meal.
std::optional<FromLine> from_line(std::string_view line) {
  FromLine from;
  const std::size_t hash = line.find('#');
  if (hash != std::string_view::npos) {
    from.note = trim_plan_text(line.substr(hash));
    line = line.substr(0, hash);
  }
  line = trim_plan_text(line);
  if (line.size() <= kFromWord.size() || !is_plan_blank(line[kFromWord.size()])) return std::nullopt;
  for (std::size_t i = 0; i < kFromWord.size(); ++i) {
    if ((line[i] | 0x20) != kFromWord[i]) return std::nullopt;
  }
  std::string_view date = trim_plan_text(line.substr(kFromWord.size()));
  if (date.empty() || date.front() < '0' || date.front() > '9') return std::nullopt;
  if (date.back() == ':') date = trim_plan_text(date.substr(0, date.size() - 1));
  from.date = date;
  return from;
}

// One plan's lines, read after the settings of the plan before it; its
// refusals numbered as lines of the whole file.
void read_section(std::string_view text, int lines_before, DatedPlan section, const MealPlan& carried,
                  bool used, PlanHistoryRead& read) {
  PlanRead plan = read_plan(text, carried);
  for (PlanLineError& error : plan.errors) {
    error.line += lines_before;
    read.errors.push_back(std::move(error));
  }
  if (!used) return;
  section.plan = std::move(plan.plan);
  if (section.from) {
    read.history.plans.push_back(std::move(section));
  } else {
    read.history.plans.front() = std::move(section);
  }
}

}  // namespace

PlanHistoryRead read_plan_history(std::string_view text) {
  PlanHistoryRead read;
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  // Each plan is read once its end is known: the next "from" line, or the end.
  std::size_t start = 0;
  int lines_before = 0;
  DatedPlan section;
  bool used = true;
  const auto finish = [&](std::size_t end) {
    read_section(text.substr(start, end - start), lines_before, std::move(section),
                 read.history.plans.back().plan, used, read);
  };
  LineReader lines(text);
  std::string_view line;
  while (lines.next(line)) {
    const std::optional<FromLine> from = from_line(line);
    if (!from) continue;
    const auto line_start = static_cast<std::size_t>(line.data() - text.data());
    finish(line_start);
    start = line_start + line.size() + (lines.ended() ? 1 : 0);
    lines_before = lines.number();
    section = DatedPlan{parse_date(from->date), std::string(from->note), {}};
    used = section.from.has_value();
    const std::string date(from->date);
    if (!section.from) {
      read.errors.push_back({lines.number(), "'" + date + "' is not a date written as 2027-01-10"});
    } else if (const std::optional<Date>& last = read.history.plans.back().from;
               last && *section.from <= *last) {
      read.errors.push_back({lines.number(), "the plan from " + date + " is written after the one from " +
                                                 date_text(*last) +
                                                 ": write them in the order of their days"});
      used = false;
    }
  }
  finish(text.size());
  return read;
}

std::string plan_history_text(const PlanHistory& history) {
  std::string text;
  const MealPlan* before = nullptr;
  for (const DatedPlan& dated : history.plans) {
    if (dated.from) {
      if (!text.empty()) text += "\n";
      text += std::string(kFromWord) + " " + date_text(*dated.from);
      if (!dated.note.empty()) text += "  " + dated.note;
      text += "\n";
    }
    // A file that starts with a dated plan has a first plan of nothing
    // but its comments, which is written as such.
    const bool nothing =
        dated.plan.meals.empty() && !dated.plan.portion_written && dated.plan.glucose == GlucoseSettings{};
    text += before || nothing ? plan_text(dated.plan, before ? *before : MealPlan{}) : plan_text(dated.plan);
    before = &dated.plan;
  }
  return text;
}

const MealPlan& plan_on(const PlanHistory& history, Date date) {
  const DatedPlan* held = &history.plans.front();
  for (const DatedPlan& dated : history.plans) {
    if (!dated.from || *dated.from <= date) held = &dated;
  }
  return held->plan;
}

PlanHistory plan_changed_from(const PlanHistory& history, MealPlan plan, Date from, const DiaryRead& diary) {
  PlanHistory changed = history;
  std::size_t at = 0;
  for (std::size_t i = 0; i < changed.plans.size(); ++i) {
    if (!changed.plans[i].from || *changed.plans[i].from <= from) at = i;
  }
  DatedPlan& held = changed.plans[at];
  // A food, a reading or a note of a day before `from` was kept against it.
  const auto kept = [&](const auto& line) {
    return (!held.from || line.date >= *held.from) && line.date < from;
  };
  const bool kept_before = std::any_of(diary.entries.begin(), diary.entries.end(), kept) ||
                           std::any_of(diary.readings.begin(), diary.readings.end(), kept) ||
                           std::any_of(diary.notes.begin(), diary.notes.end(), kept);
  if (!kept_before || (held.from && *held.from == from)) {
    held.plan = std::move(plan);
  } else {
    // The comments at the top and the end stay with the plan they were
    // written for; the meals keep theirs.
    plan.header.clear();
    plan.footer.clear();
    changed.plans.insert(changed.plans.begin() + static_cast<std::ptrdiff_t>(at + 1),
                         DatedPlan{from, {}, std::move(plan)});
  }
  return changed;
}

}  // namespace forkwise
