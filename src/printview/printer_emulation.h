// The printer, emulated from its documented behaviour for the codes the
// reports send: a printer byte stream in, the printed pages out.
#pragma once

#include <string_view>
#include <vector>

#include "printview/printed_page.h"

namespace forkwise {

// More pages than any stream of reports needs; it bounds what a stream of
// form feeds can ask for.
inline constexpr int kMaxPages = 2000;

struct PrintedStream {
  std::vector<PrintedPage> pages;  // at least one
  bool cut_short = false;          // the stream went on past `max_pages`
};

// Feeds the bytes to a printer fresh from power-on (pica, 1/6 inch lines, a
// tab stop every 8 columns) at the top of a page. Understood: CR, LF, FF, HT,
// BS, SI and ESC SI, DC2, ESC D, ESC 0, ESC 2, ESC @; every other escape
// sequence is passed over by its length, other control codes do nothing.
// The page in progress at the end is kept only if something is printed on it.
PrintedStream emulate_printer(std::string_view bytes, int max_pages = kMaxPages);

}  // namespace forkwise
