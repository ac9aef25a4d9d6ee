// The paper a page is drawn on, and where the printer's form sits on it.
#pragma once

#include <optional>
#include <string_view>

namespace forkwise {

struct Paper {
  std::string_view name;
  double width;   // points (1/72 inch)
  double height;  // points
};

inline constexpr Paper kLetter{"letter", 612, 792};
inline constexpr Paper kA4{"a4", 595.2756, 841.8898};

// "letter" or "a4".
std::optional<Paper> paper_named(std::string_view name);

// Where the top left corner of the printable area lies on the paper: the
// 8-inch print line centred across, the 11-inch form centred down (A4 keeps
// the same line grid), below the form's top margin.
struct PageOrigin {
  double left;  // points
  double top;   // points
};
PageOrigin page_origin(const Paper& paper);

// The head's units in points.
double across_points(int units);
double down_points(int units);

}  // namespace forkwise
