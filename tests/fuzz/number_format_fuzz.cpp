// Fuzzes the number renderings and the text reader, checking that what is
// shown reads back as the value it stands for.
//
// Build and run from the repository root (clang only):
//   clang++ -std=c++20 -fsanitize=fuzzer,address -Isrc tests/fuzz/number_format_fuzz.cpp \
//       src/text/number_format.cpp -o /tmp/number_format_fuzz
//   /tmp/number_format_fuzz -max_total_time=20

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "text/number_format.h"

namespace {

void check(bool ok, const char* what, const std::string& detail) {
  if (ok) return;
  std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
  std::abort();
}

// The 16 correctly rounded digits, as the C library prints them; the
// renderings must agree with it.
double sixteen_digits(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15e", v);
  return std::strtod(buf, nullptr);
}

void check_picture(const char* picture, double v, const std::string& where) {
  const std::string shown = forkwise::format_using(picture, v);
  if (!std::isfinite(v)) return;
  const std::string pic = picture;
  const std::size_t point = pic.find('.');
  const int d = point == std::string::npos ? 0 : static_cast<int>(pic.size() - point - 1);
  // The digits start from the 16-digit value, then lose at most half a unit
  // of the last shown place.
  const double base = sixteen_digits(v);
  if (shown[0] != '%') {
    check(shown.size() == pic.size(), "width", where + " -> " + shown);
    const double unit = std::pow(10.0, -d);
    check(std::fabs(forkwise::text_value(shown) - base) <= unit / 2 * (1 + 1e-9) + std::fabs(base) * 1e-15,
          "fitting value", where + " -> " + shown);
    return;
  }
  const double back = forkwise::text_value(std::string_view(shown).substr(1));
  // Rounding up near the largest double may give digits beyond it.
  if (!std::isfinite(back)) return;
  if (shown.find('E') == std::string::npos) {
    const double unit = std::pow(10.0, -d);
    check(std::fabs(back - base) <= unit / 2 * (1 + 1e-9) + std::fabs(base) * 1e-15, "overflow",
          where + " -> " + shown);
  } else {
    // p - 1 (at least 1) digits before the point and d after are significant.
    const long p = static_cast<long>(point == std::string::npos ? pic.size() : point);
    const long s = (p > 1 ? p - 1 : 1) + d;
    check(std::fabs(back - base) <= std::fabs(base) * 0.5 * std::pow(10.0, 1 - s) * (1 + 1e-9),
          "scientific overflow", where + " -> " + shown);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  // Any bytes: reading must end, and a byte that never fits must not change
  // the value when added at the end.
  const double read = forkwise::text_value(text);
  const double read_more = forkwise::text_value(std::string(text) + "x");
  check((std::isnan(read) && std::isnan(read_more)) || read == read_more, "stop byte", std::string(text));

  // A text made only of number characters reads as the C library reads it
  // once the blanks are gone and "D" is written as "E".
  std::string cleaned;
  bool plain = true;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    if (c == 'd' || c == 'D') c = 'e';
    if (!std::strchr("0123456789.eE+-", c) || c == '\0') plain = false;
    cleaned += c;
  }
  if (plain) check(read == std::strtod(cleaned.c_str(), nullptr), "as the C library", cleaned);

  if (size < sizeof(double)) return 0;
  double v;
  std::memcpy(&v, data, sizeof v);
  float f;
  std::memcpy(&f, data, sizeof f);

  // The free form reads back as the value's 16 digits exactly.
  const std::string free = forkwise::format_number(v);
  if (std::isfinite(v)) {
    check(forkwise::text_value(free) == sixteen_digits(v), "free form double", free);
  }
  const std::string free_f = forkwise::format_number(f);
  if (std::isfinite(f) && f != 0) {
    const double back = forkwise::text_value(free_f);
    check(std::fabs(back - f) <= std::fabs(static_cast<double>(f)) * 5e-7 * (1 + 1e-9), "free form float",
          free_f);
  }

  // Scale the raw double into the ranges the pictures are made for, too.
  const double scaled = std::isfinite(v) ? std::fmod(v, 1e6) : v;
  for (const char* picture : {"#####", "###.#", "####.#", "###.##", "#", ".##", "#.#"}) {
    check_picture(picture, v, std::string(picture) + " raw");
    check_picture(picture, scaled, std::string(picture) + " scaled");
    check_picture(picture, static_cast<double>(f), std::string(picture) + " float");
  }
  return 0;
}
