// Texts laid out in the fixed columns of a screen row or a printed line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace forkwise {

// `text` at the right of `width` columns. A text wider than its column is
// kept whole: a figure never loses a digit to its column.
std::string right_aligned(std::string_view text, std::size_t width);

// `text` at the left of `width` columns, cut to them.
std::string left_aligned(std::string_view text, std::size_t width);

// `text` without the blanks before and after it.
std::string without_blanks(std::string_view text);

// A figure in whole numbers as a report shows it: "#####" without its blanks.
std::string whole_number_text(float value);

}  // namespace forkwise
