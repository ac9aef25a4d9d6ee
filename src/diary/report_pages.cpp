/*
 * Gathers the lines into blocks, then lays the blocks on pages, opening each later page with a
 * repeated head. The lambdas `room` and `new_page` work on the last page, so the steps for a block
 * keep their order: find it a page, add the separating line, then copy.
 */
#include "diary/report_pages.h"

#include <algorithm>

namespace forkwise {

namespace {

constexpr std::string_view kContinued = "  (continued)";

using Block = std::vector<std::string>;

// Empty lines in a row count as one and those at either end vanish, so no block is empty and
// front() can be used on each.
std::vector<Block> blocks_of(const std::vector<std::string>& lines) {
  std::vector<Block> blocks(1);
  for (const std::string& line : lines) {
    if (line.empty()) {
      if (!blocks.back().empty()) blocks.emplace_back();
    } else {
      blocks.back().push_back(line);
    }
  }
  if (blocks.back().empty()) blocks.pop_back();
  return blocks;
}

}  // namespace

ReportPages report_pages(const std::vector<std::string>& lines, std::size_t column_heads,
                         std::size_t page_lines) {
  const std::vector<Block> blocks = blocks_of(lines);
  if (blocks.empty()) return {};
  Block head = {blocks.front().front() + std::string(kContinued)};
  for (std::size_t i = 1; i <= column_heads && i < blocks.size(); ++i) {
    head.emplace_back();
    head.insert(head.end(), blocks[i].begin(), blocks[i].end());
  }
  // A page too short for its head and two lines of a block still holds them.
  page_lines = std::max(page_lines, head.size() + 3);

  ReportPages pages(1);
  // Counts the empty line a block needs before it; the std::min keeps the unsigned difference from
  // wrapping on a full page.
  const auto room = [&] {
    const std::vector<std::string>& page = pages.back();
    return page.empty() ? page_lines : page_lines - std::min(page_lines, page.size() + 1);
  };
  const auto new_page = [&] { pages.emplace_back(head); };
  for (const Block& block : blocks) {
    const std::size_t fresh_room = page_lines - head.size() - 1;
    // A block too long even for a fresh page gains nothing by moving, so it starts here and is
    // split.
    if (block.size() > room() && block.size() <= fresh_room) new_page();
    // At least the heading and one line of the block, or a page of their own.
    if (room() < 2) new_page();
    if (!pages.back().empty()) pages.back().emplace_back();
    std::size_t next = 0;
    for (;;) {
      std::vector<std::string>& page = pages.back();
      // After a new page's head, empty line and repeated heading at least one line is free, so
      // each turn moves on.
      const std::size_t fits = std::min(block.size() - next, page_lines - page.size());
      page.insert(page.end(), block.begin() + static_cast<std::ptrdiff_t>(next),
                  block.begin() + static_cast<std::ptrdiff_t>(next + fits));
      next += fits;
      if (next == block.size()) break;
      new_page();
      pages.back().emplace_back();
      pages.back().push_back(block.front() + std::string(kContinued));
    }
  }
  return pages;
}

}  // namespace forkwise
