/*
 * Pins the text written for one CSV field, as pairs of raw text and expected field, covering both
 * quoting and the apostrophe put before formula-like text.
 */
#include "text/csv.h"

#include <gtest/gtest.h>

#include <string>

namespace forkwise {
namespace {

TEST(Csv, AFieldIsQuotedOnlyWhereItNeedsIt) {
  struct Case {
    std::string_view text;
    std::string_view field;
  };
  for (const Case& c : {
           // A quote inside a field is doubled and the field wrapped, so a lone quote becomes
           // four. The apostrophe goes inside the wrapping quotes, as =A1,B1 shows. A leading
           // minus is spared only when the whole text is a number: -1 stays, -2+3 does not.
           Case{"", ""},
           Case{"skim milk", "skim milk"},
           Case{" a blank, either side ", "\" a blank, either side \""},
           Case{"say \"cheese\"", "\"say \"\"cheese\"\"\""},
           Case{"\"", "\"\"\"\""},
           Case{"two\r\nlines", "\"two\r\nlines\""},
           Case{"a\nb", "\"a\nb\""},
           Case{"a\rb", "\"a\rb\""},
           Case{"caf\xC3\xA9", "caf\xC3\xA9"},
           // What a spreadsheet would run as a formula shows as text.
           Case{"=2+3", "'=2+3"},
           Case{"@SUM(9)", "'@SUM(9)"},
           Case{"+1", "'+1"},
           Case{"-2+3", "'-2+3"},
           Case{"-", "'-"},
           Case{"\tx", "'\tx"},
           Case{"\rx", "\"'\rx\""},
           Case{"=A1,B1", "\"'=A1,B1\""},
           Case{"a=b", "a=b"},
           // A number stays a number.
           Case{"-1", "-1"},
           Case{"-.5", "-.5"},
           Case{"2", "2"},
       }) {
    EXPECT_EQ(csv_field(c.text), c.field) << c.text;
  }
}

}  // namespace
}  // namespace forkwise
