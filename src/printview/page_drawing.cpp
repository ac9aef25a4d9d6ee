#include "printview/page_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "printview/cell_shapes.h"
#include "text/cp437.h"

namespace forkwise {

namespace {

constexpr unsigned char kBlank = ' ';

bool drawn_as_shape(unsigned char code) { return is_box_line(code) || cell_fill(code, 1, 1).has_value(); }

// The shades from the lightest: each is filled at once, so that cells side
// by side make one area with no seam between them.
void draw_fills(cairo_t* cr, const PrintedPage& page, const Paper& paper) {
  constexpr std::array kInks{0.25, 0.5, 0.75, 1.0};
  for (const double ink : kInks) {
    bool any = false;
    for (const PlacedGlyph& glyph : page.glyphs) {
      const CellBox cell = cell_box(glyph, paper);
      const auto fill = cell_fill(glyph.code, cell.width, cell.height);
      if (!fill || fill->ink != ink) continue;
      cairo_rectangle(cr, cell.left + fill->x, cell.top + fill->y, fill->width, fill->height);
      any = true;
    }
    if (!any) continue;
    cairo_set_source_rgb(cr, 1 - ink, 1 - ink, 1 - ink);
    cairo_fill(cr);
  }
}

// A stroke on the paper, in points, along one axis: `at` across it, from
// `from` to `to` along it.
struct Line {
  double at, from, to;
};

// The lines of one axis as few as they can be: lines that meet or overlap
// along the same path become one, which draws the same ink.
std::vector<Line> joined(std::vector<Line> lines) {
  constexpr double kSame = 1e-6;
  std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
    return a.at < b.at - kSame || (a.at <= b.at + kSame && a.from < b.from);
  });
  std::vector<Line> out;
  for (const Line& line : lines) {
    if (!out.empty() && std::abs(out.back().at - line.at) <= kSame && line.from <= out.back().to + kSame) {
      out.back().to = std::max(out.back().to, line.to);
    } else {
      out.push_back(line);
    }
  }
  return out;
}

// Every box line of the page in one stroke, so that lines meeting at a cell
// edge are one shape; a line running on through many cells is one line.
void draw_box_lines(cairo_t* cr, const PrintedPage& page, const Paper& paper) {
  std::vector<Line> across;
  std::vector<Line> down;
  for (const PlacedGlyph& glyph : page.glyphs) {
    if (!is_box_line(glyph.code)) continue;
    const CellBox cell = cell_box(glyph, paper);
    for (const Stroke& s : box_strokes(glyph.code, cell.width, cell.height)) {
      if (s.y0 == s.y1) {
        across.push_back(
            {cell.top + s.y0, cell.left + std::min(s.x0, s.x1), cell.left + std::max(s.x0, s.x1)});
      } else {
        down.push_back({cell.left + s.x0, cell.top + std::min(s.y0, s.y1), cell.top + std::max(s.y0, s.y1)});
      }
    }
  }
  if (across.empty() && down.empty()) return;
  for (const Line& line : joined(std::move(across))) {
    cairo_move_to(cr, line.from, line.at);
    cairo_line_to(cr, line.to, line.at);
  }
  for (const Line& line : joined(std::move(down))) {
    cairo_move_to(cr, line.at, line.from);
    cairo_line_to(cr, line.at, line.to);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, kBoxLineWidth);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_stroke(cr);
}

// A stretch of one line in one pitch, blanks between its glyphs included.
class TextRun {
 public:
  bool takes(const PlacedGlyph& glyph) const {
    return !glyphs_.empty() && glyph.line == first_.line && glyph.width == first_.width &&
           glyph.height == first_.height && glyph.x >= next_x_ && (glyph.x - next_x_) % glyph.width == 0;
  }

  void add(const PlacedGlyph& glyph, const PrintFont& font, const Paper& paper) {
    if (glyphs_.empty()) {
      first_ = glyph;
      next_x_ = glyph.x;
    }
    while (next_x_ < glyph.x) add_cell(kBlank, false, font, paper);
    add_cell(glyph.code, drawn_as_shape(glyph.code), font, paper);
  }

  void draw(cairo_t* cr, const PrintFont& font) {
    if (glyphs_.empty()) return;
    const double width = across_points(first_.width);
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, width / font.advance(), 0, 0, kFontSize, 0, 0);
    cairo_set_font_matrix(cr, &matrix);
    cairo_show_text_glyphs(cr, text_.data(), static_cast<int>(text_.size()), glyphs_.data(),
                           static_cast<int>(glyphs_.size()), clusters_.data(),
                           static_cast<int>(clusters_.size()), cairo_text_cluster_flags_t{});
    glyphs_.clear();
    clusters_.clear();
    text_.clear();
    last_was_shape_ = false;
  }

 private:
  // One cell reading as `code`. A shape is drawn over a blank that reads
  // as its character; shapes side by side share one piece of text, so that
  // the text says what they are once for the stretch, not for each cell.
  void add_cell(unsigned char code, bool shape, const PrintFont& font, const Paper& paper) {
    PlacedGlyph cell = first_;
    cell.x = next_x_;
    const CellBox box = cell_box(cell, paper);
    const double baseline = box.top + box.height / 2 + font.cap_height() * kFontSize / 2;
    glyphs_.push_back({font.glyph(shape ? kBlank : code), box.left, baseline});
    const std::size_t before = text_.size();
    append_utf8(text_, kCp437ToUnicode[code]);
    const int bytes = static_cast<int>(text_.size() - before);
    if (shape && last_was_shape_) {
      clusters_.back().num_bytes += bytes;
      ++clusters_.back().num_glyphs;
    } else {
      clusters_.push_back({bytes, 1});
    }
    last_was_shape_ = shape;
    next_x_ += first_.width;
  }

  PlacedGlyph first_;
  int next_x_ = 0;
  std::vector<cairo_glyph_t> glyphs_;
  std::vector<cairo_text_cluster_t> clusters_;
  std::string text_;
  bool last_was_shape_ = false;
};

void draw_text(cairo_t* cr, const PrintedPage& page, const Paper& paper, const PrintFont& font) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_font_face(cr, font.face());
  TextRun run;
  for (const PlacedGlyph& glyph : page.glyphs) {
    if (!run.takes(glyph)) run.draw(cr, font);
    run.add(glyph, font, paper);
  }
  run.draw(cr, font);
}

}  // namespace

CellBox cell_box(const PlacedGlyph& glyph, const Paper& paper) {
  const PageOrigin origin = page_origin(paper);
  return {origin.left + across_points(glyph.x), origin.top + down_points(glyph.y), across_points(glyph.width),
          down_points(glyph.height)};
}

void draw_page(cairo_t* cr, const PrintedPage& page, const Paper& paper, const PrintFont& font) {
  cairo_save(cr);
  draw_fills(cr, page, paper);
  draw_text(cr, page, paper, font);
  draw_box_lines(cr, page, paper);
  cairo_restore(cr);
}

}  // namespace forkwise
