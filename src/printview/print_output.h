// The printed pages written out: a PDF document, or one PNG image per page.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "printview/paper.h"
#include "printview/print_font.h"
#include "printview/printed_page.h"

namespace forkwise {

// Takes the next bytes of a document; false when they could not be written.
using ByteWriter = std::function<bool(std::string_view bytes)>;

struct DocumentInfo {
  std::string title;
  std::string creator;
};

// Writes the pages as a PDF document of the paper's size. Returns the empty
// text, or what went wrong.
std::string write_pdf(const std::vector<PrintedPage>& pages, const Paper& paper, const PrintFont& font,
                      const DocumentInfo& info, ByteWriter write);

inline constexpr double kPngResolution = 150;  // pixels per inch

// Writes one page as a PNG image, black on white. Returns the empty text, or
// what went wrong.
std::string write_png(const PrintedPage& page, const Paper& paper, const PrintFont& font,
                      const std::string& path, double resolution = kPngResolution);

}  // namespace forkwise
