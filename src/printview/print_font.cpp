/*
 * Finds the print font through fontconfig, loads it as a cairo face and measures it once. find()
 * first obtains a pattern from match_font(), then fills in the advance, the capital height and a
 * glyph index for each code, so that drawing needs no further lookup. Each failure returns null
 * with a message, and the PrintFont owns the face from the moment it is built.
 */
#include "printview/print_font.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include "text/cp437.h"

namespace forkwise {

namespace {

// Fontconfig's match for the family, in a configuration of its own that is
// gone again when the font is found.
FcPattern* match_font(std::string& error) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kPrintFontFamily));
  FcPattern* match = nullptr;
  if (config != nullptr && pattern != nullptr) {
    // Both substitutions must precede the match: they add the configured rules and default values
    // that the matching relies on.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    match = FcFontMatch(config, pattern, &result);
  }
  if (pattern != nullptr) FcPatternDestroy(pattern);
  if (config != nullptr) FcConfigDestroy(config);
  if (match == nullptr) error = std::string("fontconfig finds no font for ") + kPrintFontFamily;
  return match;
}

}  // namespace

std::unique_ptr<PrintFont> PrintFont::find(std::string& error) {
  FcPattern* match = match_font(error);
  if (match == nullptr) return nullptr;
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
  FcPatternDestroy(match);
  // Ownership passes before the status check, so the early returns below release the face through
  // the destructor.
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
  // At one point, rounding metrics to whole units would turn an advance of about 0.6 into 1,
  // useless as a factor for other sizes.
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
  // The bearing is negative for a letter rising above the baseline, as cairo's y axis points down.
  font->cap_height_ = -extents.y_bearing;
  for (int code = 0; code < 256; ++code) {
    std::string text;
    // Codes below 32 are looked up as a blank here, though the text written beside the glyphs may
    // still carry their own characters.
    append_utf8(text, code < 32 ? U' ' : kCp437ToUnicode[code]);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(scaled, 0, 0, text.data(), static_cast<int>(text.size()), &glyphs,
                                         &count, nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
        count > 0) {
      // A code whose conversion fails keeps index 0 from the array's initial value, and the search
      // goes on.
      font->glyphs_[code] = glyphs[0].index;
    }
    cairo_glyph_free(glyphs);
  }
  cairo_scaled_font_destroy(scaled);
  return font;
}

PrintFont::~PrintFont() { cairo_font_face_destroy(face_); }

}  // namespace forkwise
