#include "platform/printer.h"

#include <utility>

namespace forkwise {

std::string_view printer_fault_message(PrinterFaultKind kind) {
  switch (kind) {
    case PrinterFaultKind::kTimeout: return "Device timeout";
    case PrinterFaultKind::kFault: return "Device fault";
    case PrinterFaultKind::kOutOfPaper: return "Out of paper";
    case PrinterFaultKind::kUnavailable: return "Device unavailable";
  }
  return "Device fault";
}

Printer::Printer(PrinterSinkFactory open_sink) : open_sink_(std::move(open_sink)) {}

void Printer::text(std::string_view bytes) {
  if (!sink_) {
    // The connection opens on first use; a destination that cannot be
    // opened is reported at once.
    if (!open_sink_) throw PrinterError(PrinterFaultKind::kUnavailable, "no printer");
    sink_ = open_sink_();
  }
  const int length = static_cast<int>(bytes.size());
  if (column_ != 0 && length > kLineWidth - column_) {
    send('\r');
  }
  for (const char byte : bytes) send(byte);
}

void Printer::line(std::string_view bytes) {
  text(bytes);
  send('\r');
}

void Printer::send(char byte) {
  const auto code = static_cast<unsigned char>(byte);
  pending_.push_back(byte);
  if (code == 13) {
    // Every carriage return is followed by a line feed.
    pending_.push_back('\n');
    column_ = 0;
  } else if (code == 8) {
    if (column_ > 0) --column_;
  } else if (code >= 32) {
    ++column_;
    if (column_ == kLineWidth) send('\r');
  }
}

void Printer::flush() {
  if (pending_.empty() || !sink_) return;
  // Whatever happens next, these bytes have been handed over once.
  std::string bytes = std::move(pending_);
  pending_.clear();
  try {
    sink_->write(bytes);
    sink_->flush();
  } catch (const PrinterError&) {
    // A destination that failed is not written again: the next report
    // opens a new one.
    sink_.reset();
    throw;
  }
}

void Printer::end_report() {
  if (!sink_) return;
  flush();
  // A sink that failed to finish is not used for the next report either.
  const std::unique_ptr<PrinterSink> sink = std::move(sink_);
  sink->finish();
}

void Printer::abandon_report() {
  pending_.clear();
  column_ = 0;
  sink_.reset();
}

}  // namespace forkwise
