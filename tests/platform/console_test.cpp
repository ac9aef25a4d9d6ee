/*
 * Drives the console, its line editor and its printer with scripted keys and a clock that stands
 * in for real time, then compares the returned values with the screen's rows and the printer's
 * bytes. Keys are queued before the call that reads them, because nothing can be typed while it
 * runs; a wait that finds the script empty throws ScriptExhausted instead of hanging. The cursor
 * is placed before a prompt, since the expected rows count from there. Printed bytes are held
 * until the program waits or ends, so the printer tests make one of these happen, or flush, before
 * they look.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include "platform/program.h"
#include "support/scripted.h"

namespace forkwise {
namespace {

Key ext(int scan_code) { return extended_key(scan_code); }
const Key kEnterKey(1, kEnter);

// Each case gets a fresh console, so insert mode switched on by one cannot leak into the next. For
// the delete case, two lefts after "abc" put the cursor on b, and Del takes that character, not
// the one before it: "ac".
TEST(LineEditor, Keys) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    std::string expected;
  };
  const Case cases[] = {
      {"typing", {"a", "b", "c"}, "abc"},
      {"overwrite by default", {"a", "b", "c", ext(scan::kHome), "X"}, "Xbc"},
      {"insert after Ins", {"a", "b", "c", ext(scan::kHome), ext(scan::kIns), "X"}, "Xabc"},
      {"backspace", {"a", "b", "c", Key(1, kBackspace)}, "ab"},
      {"backspace at start", {Key(1, kBackspace), "a"}, "a"},
      {"delete under cursor", {"a", "b", "c", ext(scan::kLeft), ext(scan::kLeft), ext(scan::kDel)}, "ac"},
      {"end then type", {"a", "b", ext(scan::kHome), ext(scan::kEnd), "c"}, "abc"},
      {"right stops at end", {"a", ext(scan::kRight), ext(scan::kRight), "b"}, "ab"},
      {"esc erases", {"a", "b", Key(1, kEsc), "c"}, "c"},
      {"cp437 character", {"\x82"}, "\x82"},
      {"other keys ignored", {"a", ext(scan::kF1), Key(1, kTab), "b"}, "ab"},
  };
  for (const auto& c : cases) {
    ScriptedConsole s;
    s.terminal.add_keys(c.keys);
    // The tables leave Enter out; without it the editor would wait for a key the script does not
    // have.
    s.enter();
    s.console.locate(10, 1);
    EXPECT_EQ(s.console.input_text("", Ask::kNoQuestion, AfterEnter::kStay), c.expected) << c.name;
  }
}

// The prompt "NAME? " fills columns 5 to 10 and abcd 11 to 14, leaving the cursor at 15. Two lefts
// bring it to 13, on c; the backspace takes b and moves it to 12. The row must end after "acd":
// the cell the d left has to be blanked.
TEST(LineEditor, EchoShowsTheEditedLine) {
  ScriptedConsole s;
  s.type("abcd").keys({ext(scan::kLeft), ext(scan::kLeft), Key(1, kBackspace)}).enter();
  s.console.locate(3, 5);
  s.console.input_text("NAME", Ask::kQuestion, AfterEnter::kStay);
  EXPECT_EQ(screen_row(s.console.screen(), 3), "    NAME? acd");
  // The cursor stays where it was when Enter was pressed.
  EXPECT_EQ(s.console.cursor_column(), 12);
}

// A line takes what fits the rest of its row up to column 79; beyond it a
// character is refused with one bell for the run, and nothing outside the
// field is written: not column 80 (a frame's border), not the row below,
// and the screen never scrolls.
TEST(LineEditor, TakesOnlyWhatFitsItsRow) {
  struct Case {
    int row;
    int column;
    std::string keys;  // typed before Enter
    std::size_t taken;
    int beeps;
  };
  // The room is 80 minus the starting column: 79 from column 1, 20 from column 60. In the last
  // case a to j fill the ten places from column 70 and k rings the bell; two backspaces take j and
  // i, and X and Y fill their places without a second bell.
  const Case cases[] = {
      {10, 1, std::string(79, 'x'), 79, 0},
      {10, 1, std::string(300, 'x'), 79, 1},
      {24, 1, std::string(10000, 'x'), 79, 1},
      {25, 60, std::string(30, 'x'), 20, 1},
      {12, 20, std::string(70, 'x'), 60, 1},
      // Overwriting keeps the length; deleting makes room again.
      {10, 70, "abcdefghijk\b\bXY", 10, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.column << ", " << c.keys.size());
    ScriptedConsole s;
    // A border in column 80 of every row shows both faults: a character typed too far replaces
    // one, and a scroll brings in a row without one.
    for (int row = 1; row <= Screen::kRows; ++row) {
      s.console.locate(row, 80);
      s.console.print_text("|");
    }
    // Row 25 has no row below it, so its marker goes to row 1, where a scroll would push it off
    // the screen.
    s.console.locate(c.row + 1 > Screen::kRows ? 1 : c.row + 1, 1);
    s.console.print_text("below");
    std::string keys = c.keys;
    // The table writes a backspace as \b; the editor is given the program's own key code for it.
    for (char& ch : keys)
      if (ch == '\b') ch = kBackspace;
    s.type(keys).enter();
    s.console.locate(c.row, c.column);
    const std::string line = s.console.input_text("", Ask::kNoQuestion, AfterEnter::kStay);
    EXPECT_EQ(line.size(), c.taken);
    EXPECT_EQ(s.terminal.beeps(), c.beeps);
    const Screen& screen = s.console.screen();
    for (int row = 1; row <= Screen::kRows; ++row) EXPECT_EQ(screen.screen_char(row, 80), '|') << row;
    EXPECT_EQ(screen_row(screen, c.row + 1 > Screen::kRows ? 1 : c.row + 1).substr(0, 5), "below");
    // Columns count from 1 and string positions from 0: column 60 is position 59, and 20
    // characters from there end at column 79.
    EXPECT_EQ(screen_row(screen, c.row).substr(static_cast<std::size_t>(c.column - 1), c.taken), line);
  }
}

// A prompt that ends at column 79 or 80 leaves no room on its row: the line
// is typed on the next one, from column 1 to 79, and column 80 keeps the
// frame's border.
TEST(LineEditor, APromptThatFillsItsRowLeavesTheTypingTheNextRow) {
  struct Case {
    std::size_t prompt_length;
    Ask ask;  // a question adds "? "
  };
  // Both prompts end at column 79: 79 letters alone, or 77 and the two characters of "? ".
  for (const Case& c : {Case{79, Ask::kNoQuestion}, Case{77, Ask::kQuestion}}) {
    SCOPED_TRACE(c.prompt_length);
    ScriptedConsole s;
    for (int row = 1; row <= Screen::kRows; ++row) {
      s.console.locate(row, 80);
      s.console.print_text("|");
    }
    s.type(std::string(100, 'x')).enter();
    s.console.locate(10, 1);
    const std::string line =
        s.console.input_text(std::string(c.prompt_length, 'p'), c.ask, AfterEnter::kStay);
    EXPECT_EQ(line, std::string(79, 'x'));
    const Screen& screen = s.console.screen();
    for (int row = 1; row <= Screen::kRows; ++row) EXPECT_EQ(screen.screen_char(row, 80), '|') << row;
    // The whole row is compared, so the typing must start at column 1 and stop just short of the
    // border.
    EXPECT_EQ(screen_row(screen, 11), std::string(79, 'x') + "|");
  }
}

// Blanks inside a number are skipped, so "1 2" is read as 12. A refused answer costs three rows:
// its own, an empty one and the message; the prompt from row 5 therefore returns on row 8, and the
// line end leaves the cursor on 9.
TEST(InputNumber, RejectedAnswerSkipsARowAndAsksAgainBelow) {
  ScriptedConsole s;
  s.type("abc").enter().type("1 2").enter();
  s.console.locate(5, 1);
  EXPECT_EQ(s.console.input_number("How many", Ask::kQuestion, AfterEnter::kLineEnd), 12.0f);
  const Screen& screen = s.console.screen();
  EXPECT_EQ(screen_row(screen, 5), "How many? abc");
  EXPECT_EQ(screen_row(screen, 6), "");
  EXPECT_EQ(screen_row(screen, 7), "Redo from start");
  EXPECT_EQ(screen_row(screen, 8), "How many? 1 2");
  EXPECT_EQ(s.console.cursor_row(), 9);
}

// 1e40 is past the largest float, about 3.4e38. The second Enter answers with an empty line, which
// counts as 0 and is not refused.
TEST(InputNumber, OverflowIsSaidBeforeRedo) {
  ScriptedConsole s;
  s.type("1e40").enter().enter();
  s.console.locate(5, 1);
  EXPECT_EQ(s.console.input_number("N", Ask::kNoQuestion, AfterEnter::kLineEnd), 0.0f);
  EXPECT_EQ(screen_row(s.console.screen(), 7), "Overflow");
  EXPECT_EQ(screen_row(s.console.screen(), 8), "Redo from start");
}

// Outside quotes a comma makes the answer invalid. Inside them it is kept with its blank, and the
// quotes themselves are dropped from the result.
TEST(InputText, CommaIsRejectedQuotesKeepIt) {
  ScriptedConsole s;
  s.type("a, b").enter().type("\"a, b\"").enter();
  s.console.locate(1, 1);
  EXPECT_EQ(s.console.input_text("", Ask::kQuestion, AfterEnter::kLineEnd), "a, b");
  EXPECT_EQ(screen_row(s.console.screen(), 3), "Redo from start");
}

// The second prompt comes three rows below the first, and its line end needs a fourth. Starting
// from row 24 the text therefore moves up four: the prompt lands on 24 + 3 - 4 = 23 and the
// message on 22.
TEST(InputText, RedoAtTheBottomScrollsTheScreen) {
  ScriptedConsole s;
  s.type("x,y").enter().type("ok").enter();
  s.console.locate(1, 1);
  s.console.print_text("top line");
  s.console.locate(24, 1);
  EXPECT_EQ(s.console.input_text("Q", Ask::kQuestion, AfterEnter::kLineEnd), "ok");
  EXPECT_EQ(screen_row(s.console.screen(), 23), "Q? ok");
  EXPECT_EQ(screen_row(s.console.screen(), 22), "Redo from start");
  EXPECT_NE(screen_row(s.console.screen(), 1), "top line");
}

TEST(Keyboard, InkeyNeverWaitsAndTypeAheadIsKeptInOrder) {
  ScriptedConsole s;
  s.terminal.add_keys_after(std::chrono::seconds(1), {"a", ext(scan::kUp)});
  EXPECT_EQ(s.console.inkey(), "") << "nothing is typed yet";
  // Both keys fall due at the same moment, yet each inkey call takes only one, the earlier first.
  s.clock.advance(std::chrono::seconds(1));
  EXPECT_EQ(s.console.inkey(), "a");
  EXPECT_EQ(s.console.inkey(), ext(scan::kUp));
  EXPECT_EQ(s.console.inkey(), "");
  EXPECT_EQ(s.clock.monotonic_now().time_since_epoch(), std::chrono::seconds(1)) << "inkey never waits";
}

// The zero delay makes "zz" already typed when the discard runs, while "k" counts as typed later
// and must survive it.
TEST(Keyboard, DiscardThrowsAwayWhatIsTypedAndNothingLater) {
  ScriptedConsole s;
  s.type_after(std::chrono::milliseconds(0), "zz").type("k");
  s.console.discard_typeahead();
  EXPECT_EQ(s.console.wait_key(), "k");
}

TEST(Keyboard, WaitKeysReturnsThemTogether) {
  ScriptedConsole s;
  s.keys({"x", "y"});
  EXPECT_EQ(s.console.wait_keys(2), "xy");
  // The script is empty now, which proves that wait_keys took both keys and left none behind.
  EXPECT_THROW(s.console.wait_key(), ScriptExhausted);
}

// Keys typed while the program pauses wait for its next prompt, in order;
// the pause still lasts its whole time.
TEST(Pause, KeepsTheKeysTypedMeanwhile) {
  // Even added together the two delays come to 1.9 seconds, so the keys arrive within the shorter
  // pause too.
  for (const int seconds : {2, 3}) {
    SCOPED_TRACE(seconds);
    ScriptedConsole s;
    s.type_after(std::chrono::milliseconds(500), "1").type_after(std::chrono::milliseconds(1400), "2\r");
    s.console.pause(seconds);
    EXPECT_EQ(s.clock.monotonic_now().time_since_epoch(), std::chrono::seconds(seconds));
    // Checked before the prompt: the pause itself must have taken the keys from the terminal, and
    // input_text then finds them in the console's type-ahead. The \r among them ends the answer.
    EXPECT_EQ(s.terminal.keys_left(), 0u) << "all three were typed during the pause";
    EXPECT_EQ(s.console.input_text("Next", Ask::kQuestion, AfterEnter::kLineEnd), "12");
  }
}

// The pause starts one second before midnight, at 86399 of 86400. A wait measured by the time of
// day would see it fall back to 0; the length is checked on the monotonic clock, which does not
// wrap.
TEST(Pause, EndsAfterItsSecondsAlsoAcrossMidnight) {
  ScriptedConsole s;
  s.clock.set_time_of_day(86399.0);
  const auto start = s.clock.monotonic_now();
  s.console.pause(3);
  EXPECT_EQ(s.clock.monotonic_now() - start, std::chrono::seconds(3));
  EXPECT_NEAR(s.console.timer(), 2.0f, 0.01f) << "the program's timer wrapped at midnight";
}

TEST(Printer, ColumnRules) {
  struct Case {
    const char* name;
    std::vector<std::pair<bool, std::string>> sends;  // (line?, bytes)
    std::string expected;
  };
  const std::string eighty(80, 'a');
  // A text that would pass column 80 gets a line end first: 70 + 20 is 90. One that reaches 80
  // exactly gets it after. An escape byte counts nothing but the letter after it counts one: 78 +
  // D + b is 80. A backspace subtracts: 79 - 1 + 2 is 80. The literals are split after \x1b and
  // \x08 because a hex escape would swallow a following b, c or D as another digit.
  const Case cases[] = {
      {"line end", {{true, "ab"}}, "ab\r\n"},
      {"80 then empty line", {{false, eighty}, {true, ""}}, eighty + "\r\n\r\n"},
      {"fit rule",
       {{false, std::string(70, 'a')}, {false, std::string(20, 'b')}},
       std::string(70, 'a') + "\r\n" + std::string(20, 'b')},
      {"control codes do not count",
       {{false, std::string(79, 'a')}, {false, "\x1b"}, {false, "b"}},
       std::string(79, 'a') + "\x1b"
                              "b\r\n"},
      {"escape letter counts",
       {{false, std::string(78, 'a')},
        {false,
         "\x1b"
         "D"},
        {false, "b"}},
       std::string(78, 'a') + "\x1b"
                              "Db\r\n"},
      {"carriage return always has its line feed", {{false, "a\rb"}}, "a\r\nb"},
      {"backspace takes one off",
       {{false, std::string(79, 'a')}, {false, "\x08"}, {false, "bc"}},
       std::string(79, 'a') + "\x08"
                              "bc\r\n"},
  };
  for (const auto& c : cases) {
    MemoryPrinterSink* sink = nullptr;
    // The printer owns the sink it is handed; the raw pointer only looks at it, and is good only
    // while the printer lives. It stays null until the printer asks for a sink.
    Printer printer([&sink]() {
      auto made = std::make_unique<MemoryPrinterSink>();
      sink = made.get();
      return made;
    });
    for (const auto& [line, bytes] : c.sends) {
      if (line) {
        printer.line(bytes);
      } else {
        printer.text(bytes);
      }
    }
    printer.flush();
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(sink->bytes(), c.expected) << c.name;
  }
}

TEST(Printer, NullByteInAnEscapeSequencePassesUnchanged) {
  ScriptedConsole s;
  s.keys({"k"});
  // The length is given because a string built from the literal alone would stop at the zero byte
  // and lose it.
  s.console.printer_text(std::string("\x1b\x44\x00", 3));
  s.console.printer_text("x");
  s.console.wait_key();
  EXPECT_EQ(s.printed(), std::string("\x1b\x44\x00x", 4));
}

// The line is held at first, so the sink is still empty; waiting for a key is what sends it.
TEST(Printer, BytesReachTheSinkWhenTheProgramWaits) {
  ScriptedConsole s;
  s.keys({"k"});
  s.console.printer_line("report");
  EXPECT_EQ(s.printed(), "");
  s.console.wait_key();
  EXPECT_EQ(s.printed(), "report\r\n");
}

// Runs a body under the guard that turns stops and printer faults into an Ending. A body that
// finishes gives Exit{0}, so the tests can tell any other code came from a stop.
Ending run_body(ScriptedConsole& s, const std::function<void(Console&)>& body) {
  return run_guarded(s.console, [&](Console& c) -> Ending {
    body(c);
    return Exit{0};
  });
}

TEST(Stops, PrinterFaultsShowTheirMessageAndEnd) {
  struct Case {
    PrinterFaultKind kind;
    const char* message;
  };
  const Case cases[] = {
      {PrinterFaultKind::kTimeout, "Device timeout"},
      {PrinterFaultKind::kFault, "Device fault"},
      {PrinterFaultKind::kOutOfPaper, "Out of paper"},
      {PrinterFaultKind::kUnavailable, "Device unavailable"},
  };
  for (const auto& c : cases) {
    ScriptedConsole s;
    s.printer_fault = c.kind;
    // The single key is meant for "Hit any key". If the body's own wait_key took it, the closing
    // prompt would find none.
    s.keys({" "});
    s.console.locate(10, 5);
    s.console.print_text("report");
    const Ending ending = run_body(s, [](Console& console) {
      console.printer_line("x");
      console.wait_key();
    });
    EXPECT_EQ(ending, Ending{Exit{1}}) << c.message;
    // "report" was left without a line end on row 10, so the message must start a new row at
    // column 1, not continue there.
    EXPECT_EQ(screen_row(s.console.screen(), 11), c.message);
    EXPECT_EQ(screen_row(s.console.screen(), 12), "Hit any key to return to system");
    EXPECT_EQ(s.terminal.keys_left(), 0u) << "one key is taken";
  }
}

TEST(Endings, AProgramToStartIsCheckedFirst) {
  ScriptedConsole s;
  EXPECT_EQ(s.console.end_program(RunProgram{"forkinfo"}), Ending{RunProgram{"forkinfo"}});
  EXPECT_EQ(s.terminal.keys_left(), 0u);

  ScriptedConsole missing;
  // With no program available the start is refused before the console is given up, so the message
  // can still be shown and a key awaited.
  missing.launcher.available.clear();
  missing.keys({"x"});
  EXPECT_EQ(missing.console.end_program(RunProgram{"forkinfo"}), Ending{Exit{1}});
  EXPECT_EQ(screen_row(missing.console.screen(), 1), "File not found");
  EXPECT_EQ(screen_row(missing.console.screen(), 2), "Hit any key to return to system");
  EXPECT_EQ(missing.terminal.keys_left(), 0u) << "one key is taken";
}

// Nothing waits for a key here, so ending the program must itself send the held printer line.
TEST(Endings, AnExitKeepsTheScreenAndSendsThePrinterItsBytes) {
  ScriptedConsole s;
  s.console.print_text("still here");
  s.console.printer_line("last line");
  EXPECT_EQ(s.console.end_program(Exit{3}), Ending{Exit{3}});
  EXPECT_EQ(screen_row(s.console.screen(), 1), "still here");
  EXPECT_EQ(s.printed(), "last line\r\n");
}

// stop_program does not return to its caller: the text after it is never printed, and the ending
// carries its 4, not the 0 of a finished body. Printer bytes queued before it are still sent.
TEST(Stops, AStopFromDeepInsideUnwindsToTheRunWithItsExitCode) {
  ScriptedConsole s;
  s.console.printer_line("before the stop");
  const Ending ending = run_body(s, [](Console& console) {
    console.stop_program(4);
    console.print_text("not reached");
  });
  EXPECT_EQ(ending, Ending{Exit{4}});
  EXPECT_EQ(s.printed(), "before the stop\r\n");
  EXPECT_EQ(screen_row(s.console.screen(), 1), "");
}

}  // namespace
}  // namespace forkwise
