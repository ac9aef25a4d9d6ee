// The printer emulation: bytes in, glyphs at their places out.
#include "printview/printer_emulation.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "printview/printview_test_support.h"

namespace forkwise {
namespace {

using testing::printer_bytes;

// Where one glyph lands: page, line, left edge (1/240 inch) and pitch.
struct Mark {
  // Counted from 0, as is the line within the page.
  int page;
  int line;
  int x;
  // The pitch in force when the glyph was printed, kPicaWidth or kCondensedWidth.
  int width;
  int code;
  bool operator==(const Mark&) const = default;
};

// GoogleTest finds this through the type's namespace and uses it to print marks when a comparison
// fails.
std::ostream& operator<<(std::ostream& out, const Mark& mark) {
  return out << "{page " << mark.page << ", line " << mark.line << ", x " << mark.x << ", width "
             << mark.width << ", code " << mark.code << "}";
}

// Puts the glyphs of all pages in one list, keeping the order in which each page holds them, so
// comparing lists checks the order too. The height of a glyph and its distance from the top are
// left out; the line spacing test looks at those.
std::vector<Mark> marks(const PrintedStream& printed) {
  std::vector<Mark> all;
  for (std::size_t page = 0; page < printed.pages.size(); ++page) {
    for (const PlacedGlyph& glyph : printed.pages[page].glyphs) {
      all.push_back({static_cast<int>(page), glyph.line, glyph.x, glyph.width, glyph.code});
    }
  }
  return all;
}

// Short names that let a place be read as column times pitch: 8 * P is the left edge of pica
// column 8, counted from 0.
constexpr int P = kPicaWidth;
constexpr int C = kCondensedWidth;

struct Case {
  const char* what;
  std::string bytes;  // readable, as printer_bytes takes them
  std::vector<Mark> expected;
};

// Tab stops are kept as distances from the left margin, not as column numbers: a stop set at
// condensed column 10 still lies at 10 * C after the change to pica. A line holds 80 pica or 137
// condensed characters, and the next one wraps to the start of the following line.
TEST(PrinterEmulation, PlacesEachCharacterByTheCodesBeforeIt) {
  // Some cases depend on what is left undone. With stops at 79 and 85, the first tab reaches 79
  // and the second stays there, as 85 is past the margin. In the list 10, 5 the 5 ends the list
  // and is used up with it, so A prints at the left margin and the tab after it goes to 10.
  const std::vector<Case> cases = {
      {"CR returns to the left margin", "AB<13>C", {{0, 0, 0, P, 'A'}, {0, 0, P, P, 'B'}, {0, 0, 0, P, 'C'}}},
      {"LF starts the next line at the left margin",
       "AB<10>C",
       {{0, 0, 0, P, 'A'}, {0, 0, P, P, 'B'}, {0, 1, 0, P, 'C'}}},
      {"a blank moves the head and leaves no glyph", "A B", {{0, 0, 0, P, 'A'}, {0, 0, 2 * P, P, 'B'}}},
      {"BS steps back one character", "AB<8>C", {{0, 0, 0, P, 'A'}, {0, 0, P, P, 'B'}, {0, 0, P, P, 'C'}}},
      {"HT uses a stop every 8 columns from power-on",
       "<9>A<9>B",
       {{0, 0, 8 * P, P, 'A'}, {0, 0, 16 * P, P, 'B'}}},
      {"HT goes to pica stops set by ESC D",
       "<27>D<5><10><0><9>A<9>B",
       {{0, 0, 5 * P, P, 'A'}, {0, 0, 10 * P, P, 'B'}}},
      {"HT goes to condensed stops set by ESC D",
       "<15><27>D<3><10><0><9>A<9>B",
       {{0, 0, 3 * C, C, 'A'}, {0, 0, 10 * C, C, 'B'}}},
      {"stops stay where they were set when the pitch changes",
       "<15><27>D<10><0><18><9>A",
       {{0, 0, 10 * C, P, 'A'}}},
      {"HT goes to the next stop right of the head",
       "ABCDEF<27>D<5><10><0><9>X",
       {{0, 0, 0, P, 'A'},
        {0, 0, P, P, 'B'},
        {0, 0, 2 * P, P, 'C'},
        {0, 0, 3 * P, P, 'D'},
        {0, 0, 4 * P, P, 'E'},
        {0, 0, 5 * P, P, 'F'},
        {0, 0, 10 * P, P, 'X'}}},
      {"HT from a stop goes on to the next one",
       "<27>D<2><4><0>AB<9>C",
       {{0, 0, 0, P, 'A'}, {0, 0, P, P, 'B'}, {0, 0, 4 * P, P, 'C'}}},
      {"ESC D NUL clears every stop", "<27>D<0><9>A", {{0, 0, 0, P, 'A'}}},
      {"a stop not above the one before ends the list",
       "<27>D<10><5>A<9>B",
       {{0, 0, 0, P, 'A'}, {0, 0, 10 * P, P, 'B'}}},
      {"HT to a stop past the right margin does nothing",
       "<27>D<79><85><0><9><9>A",
       {{0, 0, 79 * P, P, 'A'}}},
      {"the 81st pica character goes on the next line", std::string(80, ' ') + "A", {{0, 1, 0, P, 'A'}}},
      {"the 137th condensed character still fits",
       "<15>" + std::string(136, ' ') + "AB",
       {{0, 0, 136 * C, C, 'A'}, {0, 1, 0, C, 'B'}}},
      {"FF starts a new page at its top", "A<10><12>B", {{0, 0, 0, P, 'A'}, {1, 0, 0, P, 'B'}}},
      {"60 lines at 1/6 inch fill a page",
       std::string(59, '\n') + "A<10>B",
       {{0, 59, 0, P, 'A'}, {1, 0, 0, P, 'B'}}},
      {"80 lines at 1/8 inch fill a page",
       "<27>0" + std::string(79, '\n') + "A<10>B",
       {{0, 79, 0, P, 'A'}, {1, 0, 0, P, 'B'}}},
      {"ESC @ brings back pica, 1/6 inch and the stops every 8 columns",
       "<15><27>0<27>D<2><0><27>@<9>A",
       {{0, 0, 8 * P, P, 'A'}}},
      {"other control codes print nothing", "<0><7><14><17><19><20><24><127>A", {{0, 0, 0, P, 'A'}}},
      {"codes 128-255 print as characters",
       "<128><201><255>",
       {{0, 0, 0, P, 128}, {0, 0, P, P, 201}, {0, 0, 2 * P, P, 255}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(marks(emulate_printer(printer_bytes(c.bytes))), c.expected) << c.what;
  }
}

// A new spacing moves nothing by itself; it sets the height of the glyphs that follow and the size
// of the next line feed.
TEST(PrinterEmulation, LineSpacingMovesThePaperAndSizesTheCell) {
  const PrintedStream printed = emulate_printer(printer_bytes("A<10><27>0B<10>C<10><27>2D<10>E"));
  std::vector<std::pair<int, int>> tops_and_heights;
  for (const PlacedGlyph& glyph : printed.pages[0].glyphs)
    tops_and_heights.emplace_back(glyph.y, glyph.height);
  // A sixth of an inch is 36 units and an eighth is 27. A's line feed still moves 36, B's and C's
  // move 27 each to 63 and 90, and D's, after the return to 1/6 inch, moves 36 to 126.
  const std::vector<std::pair<int, int>> expected = {
      {0, kSixthInch}, {36, kEighthInch}, {63, kEighthInch}, {90, kSixthInch}, {126, kSixthInch}};
  EXPECT_EQ(tops_and_heights, expected);
}

// The A after each sequence shows whether its length was counted right: too short, and parameter
// bytes print ahead of A; too long, and A is swallowed.
TEST(PrinterEmulation, PassesOverOtherEscapeSequencesByTheirLength) {
  // Lengths come from the parameters. Bit image counts have the low byte first, so 3, 0 means
  // three columns; the 9-pin graphics take two bytes for their one column. User characters A to B
  // are two, at 12 bytes each, making 24. A zero after ESC C means that one more byte follows,
  // while any other value, such as the B here, is the whole parameter.
  const std::vector<std::pair<const char*, std::string>> sequences = {
      {"no parameter (emphasized)", "<27>E"},
      {"ESC < (one line unidirectional)", "<27><"},
      {"a command it does not know", "<27>~"},
      {"one parameter (double width)", "<27>W<1>"},
      {"two parameters (absolute position)", "<27>$<16><0>"},
      {"bit image of 3 columns", "<27>K<3><0>abc"},
      {"bit image in a mode, 2 columns", "<27>*<5><2><0>xy"},
      {"9-pin graphics, 2 bytes a column", "<27>^<0><1><0>ab"},
      {"two user characters of 12 bytes", "<27>&<0>AB" + std::string(24, 'z')},
      {"page length in inches", "<27>C<0><11>"},
      {"page length in lines", "<27>CB"},
      {"vertical tabs", "<27>B<1><2><0>"},
      {"vertical tabs in a channel", "<27>b<0><5><6><0>"},
      {"an extended command with its length", "<27>(U<1><0><10>"},
  };
  for (const auto& [what, sequence] : sequences) {
    EXPECT_EQ(marks(emulate_printer(printer_bytes(sequence + "A"))), (std::vector<Mark>{{0, 0, 0, P, 'A'}}))
        << what;
  }
}

TEST(PrinterEmulation, ASequenceCutOffByTheEndPrintsNothing) {
  // In turn: no command after ESC, two of five promised image bytes, a stop list without its
  // closing NUL, and a missing parameter.
  for (const char* bytes : {"<27>", "<27>K<5><0>ab", "<27>D<5>", "<27>W"}) {
    const PrintedStream printed = emulate_printer(printer_bytes(bytes));
    // Even with nothing printed there is one page, and it must exist before its glyphs are looked
    // at.
    ASSERT_EQ(printed.pages.size(), 1u);
    EXPECT_TRUE(printed.pages[0].glyphs.empty()) << bytes;
  }
}

TEST(PrinterEmulation, KeepsBlankPagesButNotTheEmptyOneAfterTheLastFormFeed) {
  // A stream with no bytes still gives one page. The second form feed of two ends a blank page,
  // which counts; the page begun by the last form feed, or by the 60th line feed, holds nothing
  // and is dropped.
  EXPECT_EQ(emulate_printer("").pages.size(), 1u);
  EXPECT_EQ(emulate_printer("A\f").pages.size(), 1u);
  EXPECT_EQ(emulate_printer("A\f\f").pages.size(), 2u);
  EXPECT_EQ(emulate_printer("A" + std::string(60, '\n')).pages.size(), 1u);
}

TEST(PrinterEmulation, StopsAtThePageLimit) {
  // The limit counts blank pages too: three of the ten are kept and the rest of the stream, with
  // its A, is given up.
  const PrintedStream storm = emulate_printer(std::string(10, '\f') + "A", 3);
  EXPECT_EQ(storm.pages.size(), 3u);
  EXPECT_TRUE(storm.cut_short);

  const PrintedStream full = emulate_printer("A\fB\fC\f", 3);
  EXPECT_EQ(full.pages.size(), 3u);
  // Reaching the limit exactly is not being cut short, because nothing is left to print after the
  // last form feed.
  EXPECT_FALSE(full.cut_short);
}

// A place struck again and again keeps its first mark and the last
// different ones, in the order they were last printed: what the paper shows,
// in what a page can hold.
TEST(PrinterEmulation, APlaceStruckOverAndOverKeepsAFewMarks) {
  // 100001 strikes of x on one place, of which two marks remain: the first, and one for all the
  // repeats.
  const std::string many_x = "x" + [] {
    std::string strikes;
    for (int i = 0; i < 100000; ++i) strikes += "\bx";
    return strikes;
  }();
  // A place holds at most four marks: the first, then the last three different ones. For A, B, C,
  // D, B the later marks go from B, C, D to C, D, B, since a repeat moves to the end instead of
  // being added, which leaves ACDB.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"A<8>B", "AB"},
      {"A<8>B<8>C<8>D<8>E<8>F", "ADEF"},
      {"A<8>A<8>A", "AA"},
      {"A<8>B<8>C<8>A", "ABCA"},
      {"A<8>B<8>C<8>A<8>B", "ACAB"},
      {"A<8>B<8>C<8>D<8>B", "ACDB"},
      {"AB<13>__<13>AB", "AB__AB"},
      {many_x, "xx"},
  };
  for (const auto& [bytes, kept] : cases) {
    const PrintedStream printed = emulate_printer(printer_bytes(bytes));
    ASSERT_EQ(printed.pages.size(), 1u);
    std::string codes;
    for (const PlacedGlyph& glyph : printed.pages[0].glyphs) codes += static_cast<char>(glyph.code);
    // The readable bytes are shortened because the longest case runs to 200001 characters.
    EXPECT_EQ(codes, kept) << bytes.substr(0, 40);
  }
}

// Pages come out one at a time, each handed on as soon as it is done, and
// the printer stops when the taker says so.
TEST(PrinterEmulation, HandsOnEachPageAsItIsDoneAndStopsWhenTold) {
  struct Pieces : ByteSource {
    std::vector<std::string> pieces;
    std::size_t next = 0;
    std::size_t read(char* buffer, std::size_t size) override {
      // One piece is given out per read, and 0 means the end, so an empty piece would end the
      // stream early. A piece longer than the buffer would lose its tail, so pieces have to be
      // short.
      if (next == pieces.size()) return 0;
      const std::string piece = pieces[next++].substr(0, size);
      std::copy(piece.begin(), piece.end(), buffer);
      return piece.size();
    }
  };
  // An escape sequence and a page split between two reads.
  Pieces source;
  // ESC ends the second read and its D opens the third, and the page that starts with < runs over
  // both.
  source.pieces = {printer_bytes("A<12><"), printer_bytes("B<27>"), printer_bytes("D<5><0><9>C<12>"), "D"};
  std::vector<std::string> pages;
  const PrintSummary all = print_pages(source, [&](const PrintedPage& page) {
    std::string codes;
    for (const PlacedGlyph& glyph : page.glyphs)
      codes += static_cast<char>(glyph.code) + std::to_string(glyph.x);
    pages.push_back(codes);
    return true;
  });
  // Each code is followed by its left edge: a pica column is 24 units, so B is at 24 and C, at the
  // stop in column 5, is at 120. The last page has no form feed and is handed on when the input
  // ends.
  EXPECT_EQ(pages, (std::vector<std::string>{"A0", "<0B24C120", "D0"}));
  EXPECT_EQ(all.pages, 3);

  Pieces again;
  again.pieces = {printer_bytes("A<12>B<12>C")};
  int taken = 0;
  // The taker accepts the first page and says stop on the second, so C is never handed on. The
  // page on which it stops still counts in the summary.
  const PrintSummary stopped = print_pages(again, [&](const PrintedPage&) { return ++taken < 2; });
  EXPECT_EQ(taken, 2);
  EXPECT_EQ(stopped.pages, 2);
  // A stop asked for by the taker is not reported as a cut, unlike running into the page limit.
  EXPECT_FALSE(stopped.cut_short);
}

}  // namespace
}  // namespace forkwise
