#include "platform/printer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace forkwise {
namespace {

// A destination whose writes fail, as a print command that has already
// ended does (its pipe is closed): how soon it fails is a race in real life.
class RefusingSink : public PrinterSink {
 public:
  explicit RefusingSink(int& finished) : finished_(finished) {}
  void write(std::string_view) override { throw PrinterError(PrinterFaultKind::kFault, "pipe closed"); }
  void flush() override {}
  void finish() override {
    ++finished_;
    throw PrinterError(PrinterFaultKind::kFault, "ended with exit code 1");
  }

 private:
  int& finished_;
};

TEST(Printer, ADestinationThatFailedIsNotUsedAgain) {
  int opened = 0;
  int finished = 0;
  Printer printer([&] {
    ++opened;
    return std::make_unique<RefusingSink>(finished);
  });
  printer.line("TOTALS");
  EXPECT_THROW(printer.end_report(), PrinterError);
  // The failed report is over: nothing more to end, and no second fault.
  EXPECT_NO_THROW(printer.end_report());
  EXPECT_EQ(finished, 0);
  // The next report opens a destination of its own.
  printer.line("FOODS");
  EXPECT_THROW(printer.flush(), PrinterError);
  EXPECT_EQ(opened, 2);
}

}  // namespace
}  // namespace forkwise
