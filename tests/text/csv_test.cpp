/*
 * Pins when csv_field quotes: a comma, a double quote, CR or LF brings quotes around the field,
 * and inner quotes are doubled, while inner blanks and UTF-8 bytes alone leave it bare.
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
           Case{"", ""},
           Case{"skim milk", "skim milk"},
           Case{" a blank, either side ", "\" a blank, either side \""},
           Case{"say \"cheese\"", "\"say \"\"cheese\"\"\""},
           Case{"\"", "\"\"\"\""},
           Case{"two\r\nlines", "\"two\r\nlines\""},
           Case{"a\nb", "\"a\nb\""},
           Case{"a\rb", "\"a\rb\""},
           Case{"caf\xC3\xA9", "caf\xC3\xA9"},
       }) {
    EXPECT_EQ(csv_field(c.text), c.field) << c.text;
  }
}

}  // namespace
}  // namespace forkwise
