// Fuzzes the reading of typed answers: any line, however odd, is either
// rejected or gives an answer, and an accepted text answer is never longer
// than the line it came from.
//
// Build and run from the repository root (clang only):
//   clang++ -std=c++20 -fsanitize=fuzzer,address,undefined -Isrc tests/fuzz/line_input_fuzz.cpp \
//       src/platform/line_input.cpp src/text/number_format.cpp -o /tmp/line_input_fuzz
//   /tmp/line_input_fuzz -max_total_time=20

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "platform/line_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);

  if (const auto text = forkwise::parse_text_answer(line)) {
    if (text->size() > line.size()) std::abort();
  }

  const forkwise::NumberAnswer answer = forkwise::parse_number_answer(line);
  if (!answer.error) {
    if (!std::isfinite(answer.value) || std::fabs(answer.value) > std::numeric_limits<float>::max())
      std::abort();
  } else if (answer.value != 0) {
    std::abort();
  }
  return 0;
}
