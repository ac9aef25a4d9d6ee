// Diabetic food exchanges and their arithmetic: a meal's exchanges plus
// another's, a plan's minus what was eaten, a recipe's per serving.
#pragma once

namespace forkwise {

// In the order the screens show them.
struct Exchanges {
  float bread = 0;
  float meat = 0;
  float fat = 0;
  float milk = 0;
  float vegetable = 0;
  float fruit = 0;

  friend constexpr bool operator==(const Exchanges&, const Exchanges&) = default;
};

// Each operation works field by field in single precision and clamps nothing:
// plan minus eaten is negative where more was eaten than planned.
constexpr Exchanges operator+(const Exchanges& a, const Exchanges& b) {
  return {a.bread + b.bread, a.meat + b.meat,           a.fat + b.fat,
          a.milk + b.milk,   a.vegetable + b.vegetable, a.fruit + b.fruit};
}

constexpr Exchanges operator-(const Exchanges& a, const Exchanges& b) {
  return {a.bread - b.bread, a.meat - b.meat,           a.fat - b.fat,
          a.milk - b.milk,   a.vegetable - b.vegetable, a.fruit - b.fruit};
}

constexpr Exchanges operator*(const Exchanges& x, float factor) {
  return {x.bread * factor, x.meat * factor,      x.fat * factor,
          x.milk * factor,  x.vegetable * factor, x.fruit * factor};
}

constexpr Exchanges operator*(float factor, const Exchanges& x) { return x * factor; }

// A true division of each field, as the per-serving figures are made;
// multiplying by 1 / divisor would round some of them differently.
constexpr Exchanges operator/(const Exchanges& x, float divisor) {
  return {x.bread / divisor, x.meat / divisor,      x.fat / divisor,
          x.milk / divisor,  x.vegetable / divisor, x.fruit / divisor};
}

constexpr Exchanges& operator+=(Exchanges& a, const Exchanges& b) { return a = a + b; }
constexpr Exchanges& operator-=(Exchanges& a, const Exchanges& b) { return a = a - b; }

// Every negative exchange as 0, as finished totals show them.
constexpr Exchanges floored_at_zero(const Exchanges& x) {
  auto floor = [](float v) { return v < 0 ? 0.f : v; };
  return {floor(x.bread), floor(x.meat), floor(x.fat), floor(x.milk), floor(x.vegetable), floor(x.fruit)};
}

}  // namespace forkwise
