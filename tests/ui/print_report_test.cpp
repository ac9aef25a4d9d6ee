#include "ui/print_report.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scripted.h"

namespace forkwise {
namespace {

// A destination's reason can be long (a command's whole error line): it is
// cut to row 24, so that it never wraps into the note on row 25, and the
// screen never scrolls.
TEST(PrintReport, ALongReasonIsCutToItsRow) {
  ScriptedConsole s;
  s.printer_fault = PrinterFaultKind::kFault;
  s.printer_fault_reason = std::string(200, 'r');
  s.console.locate(1, 1);
  s.console.print_text("top");
  s.keys({plain_key('x')});
  EXPECT_FALSE(print_report(s.console, [&] { s.console.printer_line("a report"); }));
  const Screen& screen = s.console.screen();
  EXPECT_EQ(screen_row(screen, 24), ("Device fault: " + std::string(200, 'r')).substr(0, 79));
  EXPECT_EQ(screen_row(screen, 25), kPrintFailedKeys);
  EXPECT_EQ(screen_row(screen, 1), "top");
}

}  // namespace
}  // namespace forkwise
