// The plan and the diary as any bytes a person, an editor or a crash can
// leave in them: read without a crash, and what was read writes back into
// a text that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "diary/food_diary.h"
#include "diary/meal_plan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const forkwise::PlanRead plan = forkwise::read_plan(text);
  const forkwise::PlanRead again = forkwise::read_plan(forkwise::plan_text(plan.plan));
  if (!again.errors.empty() || again.plan.meals.size() != plan.plan.meals.size() ||
      again.plan.carb_portion != plan.plan.carb_portion)
    std::abort();

  const forkwise::DiaryRead diary = forkwise::read_diary(text);
  std::string lines;
  for (const forkwise::DiaryEntry& entry : diary.entries) lines += forkwise::diary_line(entry);
  const forkwise::DiaryRead back = forkwise::read_diary(lines);
  if (!back.skipped.empty() || back.entries.size() != diary.entries.size()) std::abort();
  return 0;
}
