// The printed pages written out: a PDF document, or one PNG image per page,
// a page at a time.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <string_view>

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

// A PDF document of the paper's size, its bytes handed to the writer as
// they are made; the font is embedded once, with the glyphs used.
class PdfDocument {
 public:
  PdfDocument(const Paper& paper, const PrintFont& font, const DocumentInfo& info, ByteWriter write);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // Draws the next page. Returns the empty text, or what went wrong (the
  // writer failing among it); the document is then of no use.
  std::string add(const PrintedPage& page);
  // Writes the end of the document. Returns the empty text, or what went wrong.
  std::string finish();

 private:
  Paper paper_;
  const PrintFont& font_;
  ByteWriter write_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

inline constexpr double kPngResolution = 150;  // pixels per inch

// Pages as PNG images, black on white, drawn one after another on one image.
class PngPages {
 public:
  PngPages(const Paper& paper, const PrintFont& font, double resolution = kPngResolution);
  ~PngPages();
  PngPages(const PngPages&) = delete;
  PngPages& operator=(const PngPages&) = delete;

  // Writes one page's image. Returns the empty text, or what went wrong.
  std::string write(const PrintedPage& page, const ByteWriter& write);

 private:
  Paper paper_;
  const PrintFont& font_;
  double scale_;
  cairo_surface_t* image_;
};

}  // namespace forkwise
