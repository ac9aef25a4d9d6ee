// The plan as any bytes a person, an editor or a crash can leave in it:
// read without a crash, and what was read writes back into a text that
// reads the same, its glucose unit and targets too; and a plan changed
// from a day on, as the plan screen writes it, holds from that day on, keeps
// the plan of the days kept before it and writes back the same. The diary
// has a target of its own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "diary/meal_plan.h"
#include "diary/plan_history.h"

namespace {

bool same_plan(const forkwise::MealPlan& a, const forkwise::MealPlan& b) {
  if (a.meals.size() != b.meals.size() || a.carb_portion != b.carb_portion || a.glucose != b.glucose ||
      a.nutrient_targets.targets != b.nutrient_targets.targets)
    return false;
  for (std::size_t i = 0; i < a.meals.size(); ++i)
    if (a.meals[i].name != b.meals[i].name) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const forkwise::PlanHistoryRead plan = forkwise::read_plan_history(text);
  const forkwise::PlanHistoryRead again =
      forkwise::read_plan_history(forkwise::plan_history_text(plan.history));
  if (!again.errors.empty() || again.history.plans.size() != plan.history.plans.size()) std::abort();
  for (std::size_t i = 0; i < plan.history.plans.size(); ++i) {
    const forkwise::DatedPlan& read = plan.history.plans[i];
    const forkwise::DatedPlan& back = again.history.plans[i];
    if (back.from != read.from || back.plan.meals.size() != read.plan.meals.size() ||
        back.plan.carb_portion != read.plan.carb_portion || back.plan.glucose != read.plan.glucose)
      std::abort();
  }

  // The plan of a day, its last meal taken out, holding from that day on;
  // a food kept the day before or none.
  if (size < 2) return 0;
  const forkwise::Date from = forkwise::add_days(*forkwise::parse_date("2027-01-01"), data[0] % 64);
  forkwise::DiaryRead diary;
  if (data[1] & 1) {
    forkwise::DiaryEntry kept;
    kept.date = forkwise::add_days(from, -1 - data[1] / 8);
    kept.meal = "Breakfast";
    diary.entries.push_back(kept);
  }
  forkwise::MealPlan changed = forkwise::plan_on(plan.history, from);
  if (!changed.meals.empty() && (data[1] & 2)) changed.meals.pop_back();
  changed.portion_written = true;
  const forkwise::PlanHistory history = forkwise::plan_changed_from(plan.history, changed, from, diary);
  if (!same_plan(forkwise::plan_on(history, from), changed)) std::abort();
  for (const forkwise::DiaryEntry& entry : diary.entries)
    if (!same_plan(forkwise::plan_on(history, entry.date), forkwise::plan_on(plan.history, entry.date)))
      std::abort();
  const forkwise::PlanHistoryRead written = forkwise::read_plan_history(forkwise::plan_history_text(history));
  if (!written.errors.empty() || written.history.plans.size() != history.plans.size()) std::abort();
  for (std::size_t i = 0; i < history.plans.size(); ++i)
    if (written.history.plans[i].from != history.plans[i].from ||
        !same_plan(written.history.plans[i].plan, history.plans[i].plan))
      std::abort();
  return 0;
}
