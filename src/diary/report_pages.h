// forkplan's printed reports parted into pages. A report is blocks of lines
// with an empty line between them (its title, its column heads, each meal
// or day); a block is never parted from its heading, every report starts on
// a page of its own, and a page after the first says whose it is.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace forkwise {

// Lines on one page: the 60 lines a page holds at 1/6 inch, less the line
// the report's end feeds and one to spare, so that the form feed after the
// last line never makes an empty page.
inline constexpr std::size_t kReportPageLines = 58;

using ReportPages = std::vector<std::vector<std::string>>;

// The report's lines, page by page. A block that does not fit in what is
// left of a page starts the next one; one longer than a page goes on on the
// next with its first line again, marked continued. Each page after the
// first starts with the report's first line, marked continued, and the
// lines of `column_heads` blocks after the first (the day sheet's column
// heads), then an empty line.
ReportPages report_pages(const std::vector<std::string>& lines, std::size_t column_heads = 0,
                         std::size_t page_lines = kReportPageLines);

}  // namespace forkwise
