/*
 * Holds the help program to its pages and its keys on a scripted console. The page table is first
 * checked as data, then each entry is drawn and the screen read back. The key tests go through
 * run(), which feeds the queued keys to run_help and gives back an ending, or nothing while the
 * program still waits for a key; page_shown() then tells which page it waits on. Keys must be
 * queued before run() is called, and each case builds its own console so that no key or screen
 * carries over.
 */
#include "helpviewer/help.h"

#include <gtest/gtest.h>

#include "helpviewer/help_frame.h"
#include "helpviewer/help_pages.h"
#include "helpviewer/help_title.h"
#include "helpviewer/wait_screen.h"
#include "support/dialogue.h"
#include "support/golden.h"
#include "support/scripted.h"
#include "text/cp437.h"
#include "ui/banner.h"

namespace forkwise {
namespace {

Key ext(int scan_code) { return extended_key(scan_code); }
const Key kEscKey(1, kEsc);

std::string repeat(std::string_view glyph, int count) {
  std::string run;
  for (int i = 0; i < count; ++i) run += glyph;
  return run;
}

// The frame is 79 columns wide, a corner, 77 bars and a corner, so column 80 stays blank.
const std::string kFrameTop = "╔" + repeat("═", 77) + "╗";
const std::string kFrameBottom = "╚" + repeat("═", 77) + "╝";

// What every page of the table must keep to, whatever its text: lines in
// the frame and in plain ASCII, none beyond its count, the prompt in the
// frame and on a row of its own, and no line end that could scroll.
TEST(HelpPages, EveryPageKeepsToTheFrame) {
  for (const HelpPage& page : kHelpPages) {
    SCOPED_TRACE(page.topic);
    EXPECT_GE(page.prompt_row, 2);
    EXPECT_LE(page.prompt_row, 24);
    EXPECT_GE(page.prompt_column, 2);
    // A prompt of n characters from column c ends in column c + n - 1. That may be 78 at most,
    // because the right bar stands in column 79.
    EXPECT_LE(page.prompt_column + static_cast<int>(page.prompt.size()) - 1, 78);
    if (page.line_ends) {
      EXPECT_LE(page.line_count + 1, 23) << "a line end on row 24 would scroll";
    }
    for (int i = 1; i <= 24; ++i) {
      const auto line = page.lines[static_cast<std::size_t>(i - 1)];
      const int row = i + 1;
      if (i > page.line_count || row == 25) {
        EXPECT_TRUE(line.empty()) << "line " << i << " is never written or would cover the frame";
        continue;
      }
      EXPECT_GE(page.column, 2);
      EXPECT_LE(page.column + static_cast<int>(line.size()) - 1, 78) << "line " << i;
      for (const char ch : line) EXPECT_TRUE(ch >= 32 && ch < 127) << "line " << i;
      if (row == page.prompt_row) {
        // Either the prompt is this line, or the line is left empty for it.
        EXPECT_EQ(line, page.prompt_in_lines ? page.prompt : "") << "line " << i;
      }
    }
  }
  // The order the pages come in: the form first, the windowing notes last.
  EXPECT_EQ(kHelpPages.front().lines[0], "  REGISTRATION FORM 3.5");
  EXPECT_NE(kHelpPages.back().lines[1].find("WINDOWS NOTES"), std::string_view::npos);
}

TEST(HelpPages, EveryPageStandsInItsFrameWithoutScrolling) {
  for (const auto& page : kHelpPages) {
    SCOPED_TRACE(page.topic);
    ScriptedConsole s;
    s.console.color(15, 1, 1);
    show_help_page(s.console, page);
    const Screen& screen = s.console.screen();
    EXPECT_EQ(screen_row(screen, 1), kFrameTop);
    EXPECT_EQ(screen_row(screen, 25), kFrameBottom);
    for (int row = 2; row <= 24; ++row) {
      // Code 186 is the double vertical bar of code page 437. screen_char() is compared by code
      // here, while screen_row() above is compared as UTF-8.
      EXPECT_EQ(screen.screen_char(row, 1), 186) << row;
      EXPECT_EQ(screen.screen_char(row, 79), 186) << row;
      EXPECT_EQ(screen.screen_char(row, 80), ' ') << row;
    }
    const std::string prompt_row = screen_row(screen, page.prompt_row);
    // The bar of column 1 takes three bytes of UTF-8.
    const auto prompt_at = static_cast<std::size_t>(3 + page.prompt_column - 2);
    // The offset counts bytes: a prompt in column 2 follows the bar directly, at 3, and one in
    // column 30 is at 31. This needs one byte a column after the bar, which plain ASCII lines
    // give.
    EXPECT_EQ(prompt_row.find(std::string(page.prompt)), prompt_at) << prompt_row;
    EXPECT_EQ(screen.cell(13, 40).background, 1);
  }
}

TEST(HelpPages, RegistrationFormGolden) {
  ScriptedConsole s;
  s.console.color(15, 1, 1);
  show_help_page(s.console, kHelpPages[0]);
  EXPECT_TRUE(testing::matches_golden(s.console.screen(), "help_registration_form.txt"));
}

TEST(HelpTitle, Golden) {
  ScriptedConsole s;
  s.console.color(15, 1, 1);
  show_help_title(s.console);
  EXPECT_TRUE(testing::matches_golden(s.console.screen(), "help_title.txt"));
  // The 17 texts were written with no positioning: the last ends in column 79.
  EXPECT_EQ(s.console.cursor_row(), 17);
  EXPECT_EQ(s.console.cursor_column(), 80);
}

// Runs the help program on the scripted keys; the ending, or nothing when
// it is left waiting for a key.
std::optional<Ending> run(ScriptedConsole& s) {
  return testing::until_waiting([&] { return run_guarded(s.console, run_help); });
}

// The page on screen is recognised by its first lines.
std::string page_shown(const Screen& screen) {
  // The form is known by its first line, on row 2. The other pages are told apart by lines[1],
  // which stands on row 3, so that line must be filled and differ from page to page; the first
  // match wins. The title, or a screen not in the table, gives "?".
  if (screen_row(screen, 2).find("REGISTRATION FORM") != std::string::npos) return "form";
  for (int p = 1; p < kHelpPageCount; ++p) {
    const auto& page = kHelpPages[static_cast<std::size_t>(p)];
    if (screen_row(screen, 3).find(std::string(page.lines[1])) != std::string::npos) {
      return std::string(page.topic);
    }
  }
  return "?";
}

TEST(HelpKeys, TitleAndPageKeys) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    std::string page;
  };
  // The first key of each case is spent on the title, so n spaces end on page n. Right arrow is
  // there because its second code equals the letter M: it must turn the page and not start the
  // main program.
  const Case cases[] = {
      {"any key leaves the title", {"x"}, "form"},
      {"Esc on the title goes on", {kEscKey}, "form"},
      {"M on the title goes on", {"M"}, "form"},
      {"space", {" ", " "}, "about the program"},
      {"Enter", {" ", Key(1, kEnter)}, "about the program"},
      {"a digit", {" ", "5"}, "about the program"},
      {"Right arrow, code 0 then M", {" ", ext(scan::kRight)}, "about the program"},
      {"Up arrow", {" ", ext(scan::kUp)}, "about the program"},
      {"third page", {" ", " ", " "}, "using the program"},
      {"seventh page", {" ", " ", " ", " ", " ", " ", " "}, "notes on running under a windowing system"},
  };
  for (const auto& c : cases) {
    ScriptedConsole s;
    s.terminal.add_keys(c.keys);
    EXPECT_FALSE(run(s).has_value()) << c.name << ": the program ended";
    EXPECT_EQ(page_shown(s.console.screen()), c.page) << c.name;
  }
}

// A failed ASSERT leaves this helper only, not the test that called it, so one bad row is reported
// once and the rest, the border included, is skipped.
void expect_left_in_grey_on_black(const Screen& screen) {
  for (int row = 1; row <= 25; ++row) {
    ASSERT_EQ(screen_row(screen, row), "") << row;
    ASSERT_EQ(screen.cell(row, 1).foreground, 7);
    ASSERT_EQ(screen.cell(row, 80).background, 0);
  }
  EXPECT_EQ(screen.border(), 0);
}

TEST(HelpKeys, EscOnAPageEndsTheProgramInGreyOnBlack) {
  ScriptedConsole s;
  // One space leaves the title for page 1 and three more turn to page 4.
  s.keys({" ", " ", " ", " ", kEscKey});  // Esc on page 4
  const auto ending = run(s);
  ASSERT_TRUE(ending.has_value());
  EXPECT_EQ(*ending, Ending{Exit{0}});
  expect_left_in_grey_on_black(s.console.screen());
}

TEST(HelpKeys, SpaceOnTheLastPageEndsLikeEsc) {
  ScriptedConsole s;
  // The first space leaves the title, the next six reach page 7, the last one, and the eighth
  // leaves it.
  for (int i = 0; i < 8; ++i) s.keys({" "});
  const auto ending = run(s);
  ASSERT_TRUE(ending.has_value());
  EXPECT_EQ(*ending, Ending{Exit{0}});
  expect_left_in_grey_on_black(s.console.screen());
}

TEST(HelpKeys, MStartsTheMainProgramFromTheWaitScreen) {
  // The letter must work in both cases, and the name handed over is the same.
  for (const Key& m : {Key("M"), Key("m")}) {
    ScriptedConsole s;
    s.keys({" ", m});  // on page 1
    const auto ending = run(s);
    ASSERT_TRUE(ending.has_value()) << m;
    EXPECT_EQ(*ending, Ending{RunProgram{"forkwise"}});
    const Screen& screen = s.console.screen();
    for (int row = 1; row <= 3; ++row) {
      std::string_view banner = kBannerRows[static_cast<std::size_t>(row - 1)];
      if (row == 1) banner.remove_suffix(2);  // the "TM" mark is left out
      // The expected text loses its trailing blanks because screen_row() gives a row without them.
      // The 13 blanks put the banner's first column in column 14.
      EXPECT_EQ(screen_row(screen, row),
                std::string(13, ' ') + std::string(banner.substr(0, banner.find_last_not_of(' ') + 1)));
    }
    // After 34 blanks the text begins in column 35, the cell whose colours are checked next.
    EXPECT_EQ(screen_row(screen, 12), std::string(34, ' ') + "Please wait");
    EXPECT_EQ(screen.cell(12, 35).foreground, 7);
    EXPECT_EQ(screen.cell(12, 35).background, 0);
    EXPECT_EQ(screen_row(screen, 1).find("TM"), std::string::npos);
  }
}

TEST(HelpKeys, TheWaitScreenReachesTheDisplayBeforeTheHandOff) {
  ScriptedConsole s;
  s.keys({" ", "M"});
  const auto ending = run(s);
  ASSERT_TRUE(ending.has_value());
  EXPECT_EQ(*ending, Ending{RunProgram{"forkwise"}});
  // This reads what the terminal was sent, not the console's own screen as the test above does. It
  // would fail if the program ended with the wait screen still unsent.
  EXPECT_EQ(screen_row(s.terminal.shown(), 12), std::string(34, ' ') + "Please wait");
}

TEST(HelpKeys, MainProgramMissingIsReported) {
  ScriptedConsole s;
  // With forkwise not among the programs that can be started, the hand-off fails and the ending
  // becomes Exit{1} instead of RunProgram. The third key is there for after the failed start.
  s.launcher.available = {"forkinfo"};
  s.keys({" ", "M", " "});
  const auto ending = run(s);
  ASSERT_TRUE(ending.has_value());
  EXPECT_EQ(*ending, Ending{Exit{1}});
  EXPECT_EQ(screen_row(s.console.screen(), 13), "File not found");
}

}  // namespace
}  // namespace forkwise
