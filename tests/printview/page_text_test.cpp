// Printed pages as text, and the text of every report the program prints.
#include "printview/page_text.h"

#include <gtest/gtest.h>

#include <string>

#include "printview/printer_emulation.h"
#include "printview/printview_test_support.h"
#include "support/golden.h"

namespace forkwise {
namespace {

std::string text_of(const std::string& bytes) { return pages_text(emulate_printer(bytes).pages); }

TEST(PageText, SetsEachGlyphInTheColumnOfItsPitch) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"AB<9>C", "AB      C\n"}, {"A<10><10>B", "A\n\nB\n"},
      {"<10><10>A", "\n\nA\n"},  {"<15><27>D<10><0><9>A", "          A\n"},  // the tenth condensed column
      {"<15>AB<18>C", "ABC\n"},  // a pica glyph on a column taken moves right
      {"A<8>B", "B\n"},          {"<201><205><187>", "╔═╗\n"},
      {"A<12>B", "A\n\f\nB\n"},  {"A<12><12>B", "A\n\f\n\f\nB\n"},  // a blank page between
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(text_of(testing::printer_bytes(bytes)), text) << bytes;
  }
}

// Each report's stream as the program prints it, read back as text.
TEST(PageText, ReadsEveryReportAsItsPaperShowsIt) {
  for (const std::string report :
       {"summary_meal", "summary_recipe", "food_list", "recipe_full", "recipe_card", "not_found",
        "screen_meal", "screen_recipe", "plan_day", "plan_week"}) {
    EXPECT_TRUE(testing::matches_golden_bytes(text_of(testing::report_stream(report)),
                                              "forkprint_" + report + ".txt"))
        << report;
  }
}

}  // namespace
}  // namespace forkwise
