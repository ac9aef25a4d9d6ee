// Fuzzes the printer emulation with any byte stream: it must never crash or
// hang, keep every glyph inside the print line and the printable area, keep
// no more than a few marks at one place, make no more pages than the stream
// has bytes (plus the first) nor more than the limit, and read every page
// back as text, the same text as the stream read for its text alone.
//
// Build and run from the repository root (clang only):
//   clang++ -std=c++20 -fsanitize=fuzzer,address,undefined -Isrc tests/fuzz/printer_emulation_fuzz.cpp \
//       src/printview/printer_emulation.cpp src/printview/page_text.cpp src/text/cp437.cpp \
//       -o /tmp/printer_emulation_fuzz
//   /tmp/printer_emulation_fuzz -max_total_time=60 -timeout=5

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "printview/page_text.h"
#include "printview/printer_emulation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // A small limit, so that form feed storms reach it.
  constexpr int kLimit = 50;
  const forkwise::PrintedStream printed = forkwise::emulate_printer(bytes, kLimit);

  if (printed.pages.empty() || printed.pages.size() > size + 1 || printed.pages.size() > kLimit) std::abort();
  std::size_t glyphs = 0;
  for (const forkwise::PrintedPage& page : printed.pages) {
    for (const forkwise::PlacedGlyph& glyph : page.glyphs) {
      if (glyph.x < 0 || glyph.x + glyph.width > forkwise::kLineLength) std::abort();
      if (glyph.y < 0 || glyph.y + glyph.height > forkwise::kPrintableHeight) std::abort();
      if (glyph.code <= ' ' || glyph.code == 127) std::abort();
    }
    std::map<std::pair<int, int>, int> marks;  // by line and left edge
    for (const forkwise::PlacedGlyph& glyph : page.glyphs) {
      if (++marks[{glyph.line, glyph.x}] > forkwise::kMarksPerPlace) std::abort();
    }
    glyphs += page.glyphs.size();
    forkwise::page_text(page);
  }
  if (glyphs > size) std::abort();

  struct Bytes : forkwise::ByteSource {
    std::string_view bytes;
    std::size_t read(char* buffer, std::size_t count) override {
      count = std::min(count, bytes.size());
      std::copy_n(bytes.data(), count, buffer);
      bytes.remove_prefix(count);
      return count;
    }
  } source;
  source.bytes = bytes;
  std::string text;
  int pages = 0;
  const forkwise::PrintSummary alone = forkwise::print_pages_as_text(
      source,
      [&](std::string_view page) {
        if (pages++ > 0) text += forkwise::kPageBreakText;
        text += page;
        return true;
      },
      kLimit);
  if (text != forkwise::pages_text(printed.pages) || alone.cut_short != printed.cut_short) std::abort();
  return 0;
}
