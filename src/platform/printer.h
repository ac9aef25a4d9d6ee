// The printer stream: bytes for an Epson FX-80 compatible printer, with the
// column rules of an 80-column line, over a sink that takes the bytes.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/file_system.h"

namespace forkwise {

enum class PrinterFaultKind { kTimeout, kFault, kOutOfPaper, kUnavailable };

// The message a fault stop shows for a kind of printer fault.
std::string_view printer_fault_message(PrinterFaultKind kind);

// A printer fault: its kind, and as what() the reason in the words of the
// destination ("FORKPRN: No space left on device", "exit status 127").
class PrinterError : public std::runtime_error {
 public:
  PrinterError(PrinterFaultKind kind, const std::string& detail) : std::runtime_error(detail), kind_(kind) {}
  PrinterFaultKind kind() const { return kind_; }

 private:
  PrinterFaultKind kind_;
};

// Where the bytes of one report go. The calls throw PrinterError on failure.
// A sink dropped before finish() has not printed its report: a command still
// running for it is ended.
class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  virtual void write(std::string_view bytes) = 0;
  // Everything written so far reaches the destination (for a file: the disk).
  virtual void flush() = 0;
  // The report is complete: flushed, and for a command its input closed and
  // its successful end awaited.
  virtual void finish() = 0;
};

// Opens a sink for the next report; throws PrinterError (kUnavailable) when
// it cannot.
using PrinterSinkFactory = std::function<std::unique_ptr<PrinterSink>()>;

// What a destination needs while it waits for its device: the clock the
// timeout runs on, the timeout, and the program's signals, which must be
// acted on at once even in the middle of a wait.
struct DeviceWaits {
  std::reference_wrapper<Clock> clock;
  // A device that takes no byte, or a command that does not end, for this
  // long has timed out, as a printer that is off line would.
  std::chrono::milliseconds timeout{5000};
  // Turns readable when a signal has come for the program; -1 for none.
  int signal_fd = -1;
  // Acts on the signals that came; one that ends the program does not return.
  std::function<void()> take_signals;
};

// The sink named by a FORKWISE_PRINTER value: empty means the file FORKPRN in
// the current folder (appended to), "|command" one run of /bin/sh -c command
// per report with the report on its standard input, anything else a device
// or file path. A path that is one of the `protected_files` (the same file,
// by any name or link) is refused as unavailable. A path is opened and
// written through `files` (which must outlive the factory), or the
// operating system's when none is given.
PrinterSinkFactory printer_sink_for(std::string_view setting, DeviceWaits waits,
                                    std::vector<std::string> protected_files = {},
                                    FileSystem* files = nullptr);

// Keeps every byte in memory; for tests.
class MemoryPrinterSink : public PrinterSink {
 public:
  void write(std::string_view bytes) override { bytes_.append(bytes); }
  void flush() override {}
  void finish() override {}
  const std::string& bytes() const { return bytes_; }
  void clear() { bytes_.clear(); }

 private:
  std::string bytes_;
};

class Printer {
 public:
  static constexpr int kLineWidth = 80;

  // The sink is opened on first use, not before.
  explicit Printer(PrinterSinkFactory open_sink);

  // Sends the bytes unchanged, with the fit rule and the automatic line end
  // at column 80. Throws PrinterError.
  void text(std::string_view bytes);
  // text, then carriage return and line feed.
  void line(std::string_view bytes);
  // Passes what was sent on to the destination. Throws PrinterError.
  void flush();
  // The report is complete: flushes it and finishes its sink, so that the
  // next report opens a new one (for a command: a job of its own). Throws
  // PrinterError; does nothing when nothing was printed since the last end.
  void end_report();
  // The report in progress is given up: nothing more of it is sent, a
  // command still running for it is ended and a file destination is cut
  // back to what it held before the report.
  void abandon_report();
  int column() const { return column_; }

 private:
  void send(char byte);

  PrinterSinkFactory open_sink_;
  std::unique_ptr<PrinterSink> sink_;
  std::string pending_;
  int column_ = 0;
};

}  // namespace forkwise
