#include "printview/print_output.h"

#include <cairo-pdf.h>

#include <cmath>

#include "printview/page_drawing.h"

namespace forkwise {

namespace {

cairo_status_t write_bytes(void* closure, const unsigned char* data, unsigned int length) {
  const auto& write = *static_cast<ByteWriter*>(closure);
  return write(std::string_view(reinterpret_cast<const char*>(data), length)) ? CAIRO_STATUS_SUCCESS
                                                                              : CAIRO_STATUS_WRITE_ERROR;
}

std::string failure(cairo_status_t status) {
  return status == CAIRO_STATUS_SUCCESS ? std::string() : cairo_status_to_string(status);
}

}  // namespace

std::string write_pdf(const std::vector<PrintedPage>& pages, const Paper& paper, const PrintFont& font,
                      const DocumentInfo& info, ByteWriter write) {
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(write_bytes, &write, paper.width, paper.height);
  if (!info.title.empty()) {
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, info.title.c_str());
  }
  if (!info.creator.empty()) {
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, info.creator.c_str());
  }
  cairo_t* cr = cairo_create(surface);
  for (const PrintedPage& page : pages) {
    draw_page(cr, page, paper, font);
    cairo_show_page(cr);
  }
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  return failure(status);
}

std::string write_png(const PrintedPage& page, const Paper& paper, const PrintFont& font,
                      const std::string& path, double resolution) {
  const double scale = resolution / 72;
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(std::lround(paper.width * scale)),
                                 static_cast<int>(std::lround(paper.height * scale)));
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, scale, scale);
  draw_page(cr, page, paper, font);
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  return failure(status);
}

}  // namespace forkwise
