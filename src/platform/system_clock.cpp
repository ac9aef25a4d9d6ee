/*
 * Reads time from two sources: a steady clock for measuring waits, which setting the system time
 * does not disturb, and the system's real time, converted to the local zone, for time of day and
 * date.
 */
#include <time.h>

#include <memory>

#include "platform/clock.h"

namespace forkwise {
namespace {

class SystemClock : public Clock {
 public:
  std::chrono::steady_clock::time_point monotonic_now() override { return std::chrono::steady_clock::now(); }

  double seconds_since_midnight() override {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    // Local 13:30:15.5 gives 46800 + 1800 + 15 + 0.5 = 48615.5.
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
  }
};

}  // namespace

std::chrono::year_month_day Clock::local_date() {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0, hence both additions.
  return std::chrono::year_month_day(std::chrono::year(local.tm_year + 1900),
                                     std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                     std::chrono::day(static_cast<unsigned>(local.tm_mday)));
}

std::unique_ptr<Clock> make_system_clock() { return std::make_unique<SystemClock>(); }

}  // namespace forkwise
