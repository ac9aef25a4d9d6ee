// Printed pages as text, and the text of every report the program prints.
#include "printview/page_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "printview/printer_emulation.h"
#include "printview/printview_test_support.h"
#include "support/golden.h"

namespace forkwise {
namespace {

// The reference reading: the bytes go through the full emulation and its finished pages become
// text. The tests below hold both the golden files and text_alone() against it.
std::string text_of(const std::string& bytes) { return pages_text(emulate_printer(bytes).pages); }

struct TextAlone {
  std::string text;  // the pages parted as pages_text parts them
  // As print_pages_as_text() returned it, so its page count is the reader's own and not a tally
  // kept by the test.
  PrintSummary summary;
};

// The bytes read for their text alone, a few at a time.
TextAlone text_alone(std::string_view bytes, int max_pages = kMaxPages) {
  struct Few : ByteSource {
    std::string_view bytes;
    // Gives at most seven bytes a call however large the buffer, so runs, escapes and reports get
    // split between reads: 16 bytes come as 7, 7 and 2, and after that each call returns 0.
    std::size_t read(char* buffer, std::size_t size) override {
      const std::size_t count = std::min({size, bytes.size(), std::size_t{7}});
      std::copy_n(bytes.data(), count, buffer);
      bytes.remove_prefix(count);
      return count;
    }
  } source;
  // Only a view is kept, so the caller's bytes must outlive the reading.
  source.bytes = bytes;
  TextAlone alone;
  // While the call runs, the callback counts pages in alone.summary; the assignment comes after
  // the call has returned and replaces that count with the returned summary.
  alone.summary = print_pages_as_text(
      source,
      [&](std::string_view page) {
        // The count before this page decides: the first page sees 0 and gets no break, the second
        // sees 1 and gets one in front, so breaks stand between pages only and the text can be
        // compared directly with text_of().
        if (alone.summary.pages++ > 0) alone.text += kPageBreakText;
        alone.text += page;
        return true;
      },
      max_pages);
  return alone;
}

TEST(PageText, SetsEachGlyphInTheColumnOfItsPitch) {
  // A number in angle brackets is the one byte of that value. In the first case the tab takes the
  // head from column 2 to column 8, hence six blanks before C. A page's last line ends in a
  // newline too, and a blank page adds nothing between its two breaks.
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
  // The name picks both the stream and the golden file, as in forkprint_plan_day.txt for plan_day,
  // so a report added here needs both.
  for (const std::string report :
       {"summary_meal", "summary_recipe", "food_list", "recipe_full", "recipe_card", "not_found",
        "screen_meal", "screen_recipe", "plan_day", "plan_week", "plan_record", "plan_review"}) {
    EXPECT_TRUE(testing::matches_golden_bytes(text_of(testing::report_stream(report)),
                                              "forkprint_" + report + ".txt"))
        << report;
  }
}

// Text alone is read line by line, without placing each glyph; whatever the
// head does on a line, the text is that of the printed pages.
TEST(PageText, TextAloneIsTheTextOfThePrintedPages) {
  // The reports follow one another in a single stream, so the second is read in whatever state the
  // first left the printer.
  std::string reports;
  for (const char* report : {"summary_meal", "food_list", "recipe_full", "screen_recipe", "plan_week"}) {
    reports += testing::report_stream(report);
  }
  std::string struck;
  // Each round moves the head on by two columns: its letter strikes over the B, leaving "Aa", then
  // "Ab" and so on. A thousand rounds without a line feed ask for 2000 columns on one line.
  for (int i = 0; i < 1000; ++i) struck += std::string("AB<8>") + static_cast<char>('a' + i % 26);
  std::string page_after_page;
  // There is no form feed among these 130 lines, so a new page can come only from the line feeds.
  for (int i = 0; i < 130; ++i) page_after_page += "line " + std::to_string(i) + "<10>";
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"over the first mark", "ABC<13>X"},
      {"over a run from a blank", "AB CD<13>  __"},
      {"back over a run", "ABCD<8><8>xy"},
      {"a tab, then back", "AB<9>CD<13><9>_"},
      {"pica pushed right by condensed", "<15>AB<18>CD"},
      {"condensed, then pica over it", "<15>condensed<18><13>_____"},
      {"blanks and returns before the first mark", "   <13>   <13>  A  <13>B"},
      {"DEL and controls inside a line", "A<127>B<0>C<7>D"},
      {"an escape inside a run", "AB<27>!<1>CD<27>D<3><6><0><9>E"},
      {"box characters over box characters", "<201><205><187><13><205><205><205>"},
      {"a line past the margin", std::string(200, 'x') + "<13>" + std::string(90, '_')},
      {"eighth-inch lines", "<27>0AB<10>CD<27>2<10>EF"},
      {"blank pages and blank lines", "A<12><12><10><10>B<12>"},
      {"one place struck over and over", struck},
      {"pages filled by line feeds", page_after_page},
      {"every kind of report", reports},
  };
  // No expected text is written down here: the two readings only have to agree, so a fault common
  // to both would pass. What the text should be is pinned by the tests above.
  for (const auto& [name, readable] : cases) {
    const std::string bytes = testing::printer_bytes(readable);
    const TextAlone alone = text_alone(bytes);
    EXPECT_EQ(alone.text, text_of(bytes)) << name;
    EXPECT_EQ(alone.summary.pages, static_cast<int>(emulate_printer(bytes).pages.size())) << name;
  }

  // Streams of the codes that move the head, mixed at random.
  const std::vector<std::string> pieces = {"A",
                                           "xyz",
                                           "  ",
                                           "<179><196><197>",
                                           "<8>",
                                           "<9>",
                                           "<10>",
                                           "<12>",
                                           "<13>",
                                           "<15>",
                                           "<18>",
                                           "<27>0",
                                           "<27>2",
                                           "<27>@",
                                           "<27>D<2><4><0>",
                                           "<127>",
                                           std::string(85, 'w')};
  // The seed is fixed and the generator's numbers are set by the C++ standard, so each run tests
  // the same streams. Adding or reordering pieces changes them.
  std::mt19937 random(22);
  for (int stream = 0; stream < 300; ++stream) {
    std::string readable;
    // Escapes are drawn whole, with their arguments, so the mixing does not cut one in half.
    for (int i = 0; i < 150; ++i) readable += pieces[random() % pieces.size()];
    const std::string bytes = testing::printer_bytes(readable);
    // With 17 pieces, 150 draws hold about nine form feeds on average, so streams usually run past
    // the limit of five pages and the two readings must also stop at the same place.
    const PrintedStream printed = emulate_printer(bytes, 5);
    const TextAlone alone = text_alone(bytes, 5);
    // The first stream that differs ends the test and is shown in its readable form, where the
    // table above goes on to report each case.
    ASSERT_EQ(alone.text, pages_text(printed.pages)) << readable;
    ASSERT_EQ(alone.summary.cut_short, printed.cut_short) << readable;
  }
}

}  // namespace
}  // namespace forkwise
