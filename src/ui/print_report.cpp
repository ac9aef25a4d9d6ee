/*
 * Runs a report and turns a printer failure into a two-row notice and a false result. When the
 * report succeeds, nothing is written here.
 */
#include "ui/print_report.h"

#include <string>

#include "platform/screen.h"
#include "text/columns.h"
#include "ui/clear_rows.h"
#include "ui/colors.h"

namespace forkwise {

namespace {

constexpr int kFaultRow = 24;
constexpr int kKeysRow = 25;

}  // namespace

bool print_report(Console& console, const std::function<void()>& report) {
  const std::optional<PrintFailure> failure = console.run_report(report);
  if (!failure) return true;
  // Cut to the row, column 80 left alone so that nothing scrolls.
  const std::string line = whole_words(failure->line, Screen::kColumns - 1);
  console.color(kMessageColor, kScreenBackground);
  // Each row is cleared before its text is printed, so a short text leaves no tail of what stood
  // there.
  clear_row(console, kFaultRow);
  console.locate(kFaultRow, 1);
  console.print_text(line);
  console.color(kTextColor, kScreenBackground);
  clear_row(console, kKeysRow);
  console.locate(kKeysRow, 1);
  console.print_text(kPrintFailedKeys);
  console.wait_fresh_key();
  return false;
}

}  // namespace forkwise
