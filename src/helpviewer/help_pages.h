// The seven help pages as data, and how one is shown.
#pragma once

#include <array>
#include <string_view>

#include "platform/console.h"

namespace forkwise {

struct HelpPage {
  std::string_view topic;  // for readers of the table and of failing tests
  // Line i (from 1) is written at row i + 1, from `column`.
  std::array<std::string_view, 24> lines{};
  int column = 1;
  int line_count = 0;
  std::string_view prompt;
  // Where the prompt stands. On the pages that carry it as one of their
  // lines it is that line's place; the others write it after the lines.
  int prompt_row = 24;
  int prompt_column = 4;
  bool prompt_in_lines = false;
  // The registration form writes its lines with print_line, the others with
  // print_text; either way no line end falls on row 24 or 25.
  bool line_ends = false;
};

inline constexpr int kHelpPageCount = 7;
extern const std::array<HelpPage, kHelpPageCount> kHelpPages;

// Clears the screen, draws the frame, writes the lines and the prompt.
void show_help_page(Console& console, const HelpPage& page);

}  // namespace forkwise
