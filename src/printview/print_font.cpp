#include "printview/print_font.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include "console/cp437.h"

namespace forkwise {

std::unique_ptr<PrintFont> PrintFont::find(std::string& error) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kPrintFontFamily));
  if (pattern == nullptr) {
    error = "fontconfig cannot read the font name";
    return nullptr;
  }
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) {
    error = std::string("fontconfig finds no font for ") + kPrintFontFamily;
    return nullptr;
  }
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
  FcPatternDestroy(match);
  auto font = std::make_unique<PrintFont>(face);
  if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
    error =
        std::string("cairo cannot load the font: ") + cairo_status_to_string(cairo_font_face_status(face));
    return nullptr;
  }

  // Metrics and glyphs at a size of one point, unhinted.
  cairo_matrix_t size;
  cairo_matrix_t identity;
  cairo_matrix_init_identity(&size);
  cairo_matrix_init_identity(&identity);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &size, &identity, options);
  cairo_font_options_destroy(options);
  if (cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS) {
    error = std::string("cairo cannot size the font: ") +
            cairo_status_to_string(cairo_scaled_font_status(scaled));
    cairo_scaled_font_destroy(scaled);
    return nullptr;
  }
  cairo_text_extents_t extents;
  cairo_scaled_font_text_extents(scaled, "H", &extents);
  font->advance_ = extents.x_advance;
  font->cap_height_ = -extents.y_bearing;
  for (int code = 0; code < 256; ++code) {
    std::string text;
    append_utf8(text, code < 32 ? U' ' : kCp437ToUnicode[code]);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(scaled, 0, 0, text.data(), static_cast<int>(text.size()), &glyphs,
                                         &count, nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
        count > 0) {
      font->glyphs_[code] = glyphs[0].index;
    }
    cairo_glyph_free(glyphs);
  }
  cairo_scaled_font_destroy(scaled);
  return font;
}

PrintFont::~PrintFont() { cairo_font_face_destroy(face_); }

}  // namespace forkwise
