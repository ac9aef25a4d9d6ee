// The printer stream: bytes for an Epson FX-80 compatible printer, with the
// column rules of an 80-column line, over a sink that takes the bytes.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace forkwise {

enum class PrinterFaultKind { kTimeout, kFault, kOutOfPaper, kUnavailable };

// The message a fault stop shows for a kind of printer fault.
std::string_view printer_fault_message(PrinterFaultKind kind);

class PrinterError : public std::runtime_error {
 public:
  PrinterError(PrinterFaultKind kind, const std::string& detail) : std::runtime_error(detail), kind_(kind) {}
  PrinterFaultKind kind() const { return kind_; }

 private:
  PrinterFaultKind kind_;
};

// Where the bytes go. Both calls throw PrinterError on failure.
class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  virtual void write(std::string_view bytes) = 0;
  // Everything written so far reaches the destination (for a file: the disk).
  virtual void flush() = 0;
};

// Opens a sink; throws PrinterError (kUnavailable) when it cannot.
using PrinterSinkFactory = std::function<std::unique_ptr<PrinterSink>()>;

// The sink named by a FORKWISE_PRINTER value: empty means the file FORKPRN in
// the current folder (appended to), "|command" a pipe to /bin/sh -c command,
// anything else a device or file path.
PrinterSinkFactory printer_sink_for(std::string_view setting);

// Keeps every byte in memory; for tests.
class MemoryPrinterSink : public PrinterSink {
 public:
  void write(std::string_view bytes) override { bytes_.append(bytes); }
  void flush() override {}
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
  int column() const { return column_; }

 private:
  void send(char byte);

  PrinterSinkFactory open_sink_;
  std::unique_ptr<PrinterSink> sink_;
  std::string pending_;
  int column_ = 0;
};

}  // namespace forkwise
