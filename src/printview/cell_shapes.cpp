#include "printview/cell_shapes.h"

#include <array>

namespace forkwise {

namespace {

constexpr unsigned char kFirstBoxLine = 179;
constexpr unsigned char kLastBoxLine = 218;

// The lines leaving the middle of a cell toward each edge: 0 none, 1 single,
// 2 double. In code page 437 both arms of one axis have the same weight.
struct Arms {
  int up, down, left, right;
};

constexpr std::array<Arms, kLastBoxLine - kFirstBoxLine + 1> kBoxArms{{
    {1, 1, 0, 0},  // 179 │
    {1, 1, 1, 0},  // 180 ┤
    {1, 1, 2, 0},  // 181 ╡
    {2, 2, 1, 0},  // 182 ╢
    {0, 2, 1, 0},  // 183 ╖
    {0, 1, 2, 0},  // 184 ╕
    {2, 2, 2, 0},  // 185 ╣
    {2, 2, 0, 0},  // 186 ║
    {0, 2, 2, 0},  // 187 ╗
    {2, 0, 2, 0},  // 188 ╝
    {2, 0, 1, 0},  // 189 ╜
    {1, 0, 2, 0},  // 190 ╛
    {0, 1, 1, 0},  // 191 ┐
    {1, 0, 0, 1},  // 192 └
    {1, 0, 1, 1},  // 193 ┴
    {0, 1, 1, 1},  // 194 ┬
    {1, 1, 0, 1},  // 195 ├
    {0, 0, 1, 1},  // 196 ─
    {1, 1, 1, 1},  // 197 ┼
    {1, 1, 0, 2},  // 198 ╞
    {2, 2, 0, 1},  // 199 ╟
    {2, 0, 0, 2},  // 200 ╚
    {0, 2, 0, 2},  // 201 ╔
    {2, 0, 2, 2},  // 202 ╩
    {0, 2, 2, 2},  // 203 ╦
    {2, 2, 0, 2},  // 204 ╠
    {0, 0, 2, 2},  // 205 ═
    {2, 2, 2, 2},  // 206 ╬
    {1, 0, 2, 2},  // 207 ╧
    {2, 0, 1, 1},  // 208 ╨
    {0, 1, 2, 2},  // 209 ╤
    {0, 2, 1, 1},  // 210 ╥
    {2, 0, 0, 1},  // 211 ╙
    {1, 0, 0, 2},  // 212 ╘
    {0, 1, 0, 2},  // 213 ╒
    {0, 2, 0, 1},  // 214 ╓
    {2, 2, 1, 1},  // 215 ╫
    {1, 1, 2, 2},  // 216 ╪
    {1, 0, 1, 0},  // 217 ┘
    {0, 1, 0, 1},  // 218 ┌
}};

// One line of an arm, seen along the arm: `t` runs from the middle of the
// cell (0) toward the edge the arm leaves by. The line runs from that edge
// to `stop` (negative: past the middle); `across` is its offset at right
// angles, negative toward the `before` side.
struct ArmLine {
  double across, stop;
};

// The lines of an arm of `weight`, given the arm opposite it and the arms
// across it on the `before` and `after` sides.
std::vector<ArmLine> arm_lines(int weight, int opposite, int before, int after) {
  const double d = kDoubleLineOffset;
  const int across_weight = before > after ? before : after;
  // Each line reaches half a line width past its stop, so that two lines
  // meeting at a corner cover its square.
  const double overlap = kBoxLineWidth / 2;
  if (weight == 1) {
    double stop = 0;
    // A single line ending on a double one: on the near line where the
    // double line runs on both ways, on the far one where it turns a corner.
    if (opposite == 0 && across_weight == 2) stop = (before > 0 && after > 0) ? d : -d;
    return {{0, stop - overlap}};
  }
  if (across_weight < 2) return {{-d, -overlap}, {d, -overlap}};
  // Double meets double: on a side with an arm the line turns into that arm
  // at its near line; on a side without, it runs on to the far line.
  return {{-d, (before > 0 ? d : -d) - overlap}, {d, (after > 0 ? d : -d) - overlap}};
}

}  // namespace

bool is_box_line(unsigned char code) { return code >= kFirstBoxLine && code <= kLastBoxLine; }

std::vector<Stroke> box_strokes(unsigned char code, double width, double height) {
  std::vector<Stroke> strokes;
  if (!is_box_line(code)) return strokes;
  const Arms arms = kBoxArms[code - kFirstBoxLine];
  const double cx = width / 2;
  const double cy = height / 2;
  if (arms.up > 0) {
    for (const ArmLine& line : arm_lines(arms.up, arms.down, arms.left, arms.right)) {
      strokes.push_back({cx + line.across, 0, cx + line.across, cy - line.stop});
    }
  }
  if (arms.down > 0) {
    for (const ArmLine& line : arm_lines(arms.down, arms.up, arms.left, arms.right)) {
      strokes.push_back({cx + line.across, height, cx + line.across, cy + line.stop});
    }
  }
  if (arms.left > 0) {
    for (const ArmLine& line : arm_lines(arms.left, arms.right, arms.up, arms.down)) {
      strokes.push_back({0, cy + line.across, cx - line.stop, cy + line.across});
    }
  }
  if (arms.right > 0) {
    for (const ArmLine& line : arm_lines(arms.right, arms.left, arms.up, arms.down)) {
      strokes.push_back({width, cy + line.across, cx + line.stop, cy + line.across});
    }
  }
  return strokes;
}

std::optional<CellFill> cell_fill(unsigned char code, double width, double height) {
  switch (code) {
    case 176: return CellFill{0, 0, width, height, 0.25};            // ░
    case 177: return CellFill{0, 0, width, height, 0.5};             // ▒
    case 178: return CellFill{0, 0, width, height, 0.75};            // ▓
    case 219: return CellFill{0, 0, width, height, 1};               // █
    case 220: return CellFill{0, height / 2, width, height / 2, 1};  // ▄
    case 221: return CellFill{0, 0, width / 2, height, 1};           // ▌
    case 222: return CellFill{width / 2, 0, width / 2, height, 1};   // ▐
    case 223: return CellFill{0, 0, width, height / 2, 1};           // ▀
    default: return std::nullopt;
  }
}

}  // namespace forkwise
