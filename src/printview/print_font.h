// The monospace font the printed characters are set in, found by fontconfig.
#pragma once

#include <cairo.h>

#include <array>
#include <memory>
#include <string>

namespace forkwise {

inline constexpr const char* kPrintFontFamily = "DejaVu Sans Mono";

class PrintFont {
 public:
  // Asks fontconfig for the font. Null, with `error` set, when it has none
  // or cairo cannot load it.
  static std::unique_ptr<PrintFont> find(std::string& error);

  // Takes over the face.
  explicit PrintFont(cairo_font_face_t* face) : face_(face) {}
  ~PrintFont();
  PrintFont(const PrintFont&) = delete;
  PrintFont& operator=(const PrintFont&) = delete;

  cairo_font_face_t* face() const { return face_; }
  // The advance of one character and the height of a capital, per point of
  // font size.
  double advance() const { return advance_; }
  double cap_height() const { return cap_height_; }
  // The font's glyph for a code page 437 code (the blank's for codes below 32).
  unsigned long glyph(unsigned char code) const { return glyphs_[code]; }

 private:
  cairo_font_face_t* face_;
  double advance_ = 0.6;
  double cap_height_ = 0.73;
  std::array<unsigned long, 256> glyphs_{};
};

}  // namespace forkwise
