/*
 * Turns printed pages into a PDF stream or into PNG images, both through draw_page(). Cairo hands
 * its output to write_bytes(), which passes it to the caller's ByteWriter and reports a refusal as
 * a write error. A PdfDocument takes pages by add() and is completed by finish(); PngPages reuses
 * one image for page after page. An empty string returned means success.
 */
#include "printview/print_output.h"

#include <cairo-pdf.h>

#include <cmath>
#include <utility>

#include "printview/page_drawing.h"

namespace forkwise {

namespace {

cairo_status_t write_bytes(void* closure, const unsigned char* data, unsigned int length) {
  const auto& write = *static_cast<const ByteWriter*>(closure);
  return write(std::string_view(reinterpret_cast<const char*>(data), length)) ? CAIRO_STATUS_SUCCESS
                                                                              : CAIRO_STATUS_WRITE_ERROR;
}

std::string failure(cairo_status_t status) {
  return status == CAIRO_STATUS_SUCCESS ? std::string() : cairo_status_to_string(status);
}

}  // namespace

PdfDocument::PdfDocument(const Paper& paper, const PrintFont& font, const DocumentInfo& info,
                         ByteWriter write)
    : paper_(paper), font_(font), write_(std::move(write)) {
  // Cairo keeps this pointer for later output, so it must be the member's address: the parameter
  // is moved from and ends with the constructor.
  surface_ = cairo_pdf_surface_create_for_stream(write_bytes, &write_, paper.width, paper.height);
  if (!info.title.empty()) {
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, info.title.c_str());
  }
  if (!info.creator.empty()) {
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, info.creator.c_str());
  }
  cr_ = cairo_create(surface_);
}

PdfDocument::~PdfDocument() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

std::string PdfDocument::add(const PrintedPage& page) {
  draw_page(cr_, page, paper_, font_);
  cairo_show_page(cr_);
  cairo_status_t status = cairo_status(cr_);
  // The context and the surface keep separate errors; the context's, when set, is the one
  // reported.
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface_);
  return failure(status);
}

std::string PdfDocument::finish() {
  cairo_status_t status = cairo_status(cr_);
  // Finishing writes the remaining bytes through write_, so the surface's status is read only
  // afterwards.
  cairo_surface_finish(surface_);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface_);
  return failure(status);
}

PngPages::PngPages(const Paper& paper, const PrintFont& font, double resolution)
    : paper_(paper), font_(font), scale_(resolution / 72) {
  // At a resolution of 144 the scale is 2, and letter paper gives 1224 by 1584 pixels.
  image_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(std::lround(paper.width * scale_)),
                                      static_cast<int>(std::lround(paper.height * scale_)));
}

PngPages::~PngPages() { cairo_surface_destroy(image_); }

std::string PngPages::write(const PrintedPage& page, const ByteWriter& write) {
  cairo_t* cr = cairo_create(image_);
  cairo_set_source_rgb(cr, 1, 1, 1);
  // Painting white wipes the page drawn before, since the image is shared between calls.
  cairo_paint(cr);
  cairo_scale(cr, scale_, scale_);
  draw_page(cr, page, paper_, font_);
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  if (status == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(image_);
    // The cast only fits cairo's untyped closure; write_bytes() restores the const before calling.
    status = cairo_surface_write_to_png_stream(image_, write_bytes, const_cast<ByteWriter*>(&write));
  }
  return failure(status);
}

}  // namespace forkwise
