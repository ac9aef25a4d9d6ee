// The printer, emulated from its documented behaviour for the codes the
// reports send: a printer byte stream in, the printed pages out.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "printview/printed_page.h"

namespace forkwise {

// More pages than any stream of reports needs; it bounds what a stream of
// form feeds can ask for.
inline constexpr int kMaxPages = 2000;

// A place struck again and again keeps what the paper would show: its first
// mark and the last different ones, at most this many in all.
inline constexpr int kMarksPerPlace = 4;

// Where the printer's bytes come from, a piece at a time.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Fills up to `size` bytes of `buffer` with the next bytes; 0 at the end.
  virtual std::size_t read(char* buffer, std::size_t size) = 0;
};

// Bytes already in memory; they must outlive the source.
class BytesInMemory : public ByteSource {
 public:
  explicit BytesInMemory(std::string_view bytes) : bytes_(bytes) {}
  std::size_t read(char* buffer, std::size_t size) override;

 private:
  std::string_view bytes_;
};

// Takes each page as it comes out of the printer; false stops the printer.
using PageHandler = std::function<bool(const PrintedPage& page)>;

struct PrintSummary {
  int pages = 0;           // handed on
  bool cut_short = false;  // the stream went on past `max_pages`
};

// Feeds the bytes to a printer fresh from power-on (pica, 1/6 inch lines, a
// tab stop every 8 columns) at the top of a page, handing on each page as it
// is done, so that only one page is held at a time. Understood: CR, LF, FF,
// HT, BS, SI and ESC SI, DC2, ESC D, ESC 0, ESC 2, ESC @; every other escape
// sequence is passed over by its length, other control codes do nothing.
// The page in progress at the end is handed on only if something is printed
// on it, or if it is the only one.
PrintSummary print_pages(ByteSource& source, const PageHandler& handler, int max_pages = kMaxPages);

// Takes the text of each page (page_text's) as it comes out of the printer;
// false stops the printer.
using PageTextHandler = std::function<bool(std::string_view text)>;

// As print_pages, handing on the text of each page instead: the same text
// as page_text of the printed page, made without placing every glyph.
PrintSummary print_pages_as_text(ByteSource& source, const PageTextHandler& handler,
                                 int max_pages = kMaxPages);

struct PrintedStream {
  std::vector<PrintedPage> pages;  // at least one
  bool cut_short = false;          // the stream went on past `max_pages`
};

// Every page of the bytes at once, as print_pages prints them.
PrintedStream emulate_printer(std::string_view bytes, int max_pages = kMaxPages);

}  // namespace forkwise
