// Texts laid out in the fixed columns of a screen row or a printed line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace forkwise {

// `text` at the right of `width` columns. A text wider than its column is
// kept whole: a figure never loses a digit to its column.
std::string right_aligned(std::string_view text, std::size_t width);

// A figure at the right of `width` columns, with at least one blank before
// it so that it never runs into the column on its left. A figure too wide
// for that, or one a picture gave in its overflow form ("%1000.0"), is shown
// as stars instead: a mark no reader takes for a number.
inline constexpr char kOverflowMark = '*';
std::string figure_column(std::string_view figure, std::size_t width);

// A figure in running text: as it is, or stars where a picture gave its
// overflow form.
std::string figure_or_mark(std::string_view figure);

// `text` at the left of `width` columns, cut to them.
std::string left_aligned(std::string_view text, std::size_t width);

// A message cut to `width` columns at the end of its last whole word that
// fits, never in the middle of one (a word longer than half the row is cut
// at the row's end).
std::string whole_words(std::string_view text, std::size_t width);

// `text` without the blanks before and after it.
std::string without_blanks(std::string_view text);

// A figure in whole numbers as a report shows it: "#####" without its blanks.
std::string whole_number_text(float value);

}  // namespace forkwise
