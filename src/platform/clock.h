// Time, for pauses (monotonic) and for the program's own timer (wall clock).
#pragma once

#include <chrono>
#include <memory>

namespace forkwise {

class Clock {
 public:
  virtual ~Clock() = default;
  // A clock that never goes back; pauses are measured on it, so they end on
  // time also when midnight passes.
  virtual std::chrono::steady_clock::time_point monotonic_now() = 0;
  // Local time as seconds since midnight, with fractions.
  virtual double seconds_since_midnight() = 0;
  // Today's date where the user is (the system's, unless a test sets one).
  virtual std::chrono::year_month_day local_date();
};

std::unique_ptr<Clock> make_system_clock();

}  // namespace forkwise
