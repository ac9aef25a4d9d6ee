/*
 * Pins how text is fitted to a fixed width: figures padded on the left, labels padded or cut on
 * the right, messages cut between words.
 */
#include "text/columns.h"

#include <gtest/gtest.h>

namespace forkwise {
namespace {

TEST(Columns, AFigureWiderThanItsColumnKeepsEveryDigit) {
  EXPECT_EQ(right_aligned("2.0", 6), "   2.0");
  // Nine characters in a width of 8 come back whole, one column too wide, where a label is cut.
  EXPECT_EQ(right_aligned("10.2/10.5", 8), "10.2/10.5");
  EXPECT_EQ(left_aligned("Breakfast", 4), "Brea");
  EXPECT_EQ(left_aligned("Tea", 5), "Tea  ");
  EXPECT_EQ(whole_number_text(18.7f), "19");
  EXPECT_EQ(without_blanks("   "), "");
}

TEST(Columns, AMessageIsCutInWholeWords) {
  struct Case {
    std::string_view text;
    std::size_t width;
    std::string_view cut;
  };
  for (const Case& c : {
           // "not" ends at character 28, so 27 drops it whole and 28 keeps it; the path has no
           // blank to cut at and is split.
           Case{"short enough", 79, "short enough"},
           Case{"The last foods typed are not kept", 27, "The last foods typed are"},
           Case{"The last foods typed are not kept", 28, "The last foods typed are not"},
           Case{"The last foods typed are not kept", 29, "The last foods typed are not"},
           Case{"a number from 1 to 100", 20, "a number from 1 to"},
           Case{"see /a/very/long/path/to/FORKDIARY", 20, "see /a/very/long/pat"},
       }) {
    EXPECT_EQ(whole_words(c.text, c.width), c.cut) << c.text << " in " << c.width;
  }
}

}  // namespace
}  // namespace forkwise
