/*
 * Compares screens and raw byte streams with stored files, or rewrites those files when the
 * environment asks for it. Both matchers turn the name into a path and check for update mode
 * first; otherwise they read the whole expected file and return a gtest result that says where the
 * two part. Screens are compared line by line, byte streams as one exact string.
 */
#include "support/golden.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/scripted.h"

namespace forkwise::testing {

namespace {

std::string golden_path(std::string_view name) {
  return std::string(FORKWISE_GOLDEN_DIR) + "/" + std::string(name);
}

// Just the exact value "1" turns updating on; unset, "0" or "true" all mean compare.
bool updating() {
  const char* value = std::getenv("FORKWISE_UPDATE_GOLDEN");
  return value != nullptr && std::string_view(value) == "1";
}

// getline drops the line ends and makes no extra line after a final one, so "a\n" and "a" both
// give one line.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Binary mode keeps carriage returns and control bytes as they are on every platform. `out` is
// left alone when the file does not open.
bool read_file(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  out = buffer.str();
  return true;
}

void write_file(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

}  // namespace

::testing::AssertionResult matches_golden(const Screen& screen, std::string_view name, bool with_colors) {
  std::string actual = screen_text(screen);
  // screen_text already ends its last row, so this extra line end makes an empty line between the
  // rows and the colours.
  if (with_colors) actual += "\n" + screen_colors(screen);
  const std::string path = golden_path(name);
  if (updating()) {
    write_file(path, actual);
    return ::testing::AssertionSuccess();
  }
  std::string expected;
  if (!read_file(path, expected)) {
    return ::testing::AssertionFailure()
           << "no golden file " << path << " (run with FORKWISE_UPDATE_GOLDEN=1 to write it)\n"
           << actual;
  }
  const auto want = lines_of(expected);
  const auto got = lines_of(actual);
  // Runs to the longer of the two, so lines missing from or added to either side are reported as
  // well.
  for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    const std::string w = i < want.size() ? want[i] : "<missing>";
    const std::string g = i < got.size() ? got[i] : "<missing>";
    if (w != g) {
      // Indexes 0 to 24 are screen rows, reported as 1 to 25. Index 25 is the empty line, so the
      // foreground map counts from 1 at index 26 and the background map from 27 at index 52.
      const bool colour_part = i >= Screen::kRows;
      std::ostringstream message;
      message << name << ": " << (colour_part ? "colour map line " : "row ")
              << (colour_part ? i - Screen::kRows : i + 1) << " differs\n  expected: [" << w
              << "]\n  actual:   [" << g << "]\nwhole screen:\n"
              << screen_text(screen);
      return ::testing::AssertionFailure() << message.str();
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult matches_golden_bytes(const std::string& bytes, std::string_view name) {
  const std::string path = golden_path(name);
  if (updating()) {
    write_file(path, bytes);
    return ::testing::AssertionSuccess();
  }
  std::string expected;
  if (!read_file(path, expected)) {
    return ::testing::AssertionFailure() << "no golden file " << path << "\n" << visible_bytes(bytes);
  }
  if (expected == bytes) return ::testing::AssertionSuccess();
  // Counts from 0. When one side is the start of the other, the offset is the shorter length: "ab"
  // against "abc" gives 2.
  std::size_t offset = 0;
  while (offset < expected.size() && offset < bytes.size() && expected[offset] == bytes[offset]) ++offset;
  return ::testing::AssertionFailure()
         << name << ": first difference at byte " << offset << "\n  expected: " << visible_bytes(expected)
         << "\n  actual:   " << visible_bytes(bytes);
}

std::string visible_bytes(std::string_view bytes) {
  std::string out;
  for (const char ch : bytes) {
    // Without the unsigned cast a byte above 127 could come out negative where char is signed: 130
    // would show as <-126>.
    const auto code = static_cast<unsigned char>(ch);
    if (code >= 32 && code < 127) {
      out.push_back(ch);
    } else {
      out += "<" + std::to_string(code) + ">";
    }
  }
  return out;
}

}  // namespace forkwise::testing
