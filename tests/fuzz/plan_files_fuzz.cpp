// The plan as any bytes a person, an editor or a crash can leave in it:
// read without a crash, and what was read writes back into a text that
// reads the same, its glucose unit and targets too. The diary has a target
// of its own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "diary/meal_plan.h"
#include "diary/plan_history.h"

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
  return 0;
}
