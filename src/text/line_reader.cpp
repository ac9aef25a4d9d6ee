/*
 * Cuts lines off the front of a view without copying; a final LF does not start another, empty
 * line.
 */
#include "text/line_reader.h"

#include <cstddef>

namespace forkwise {

bool LineReader::next(std::string_view& line) {
  if (rest_.empty()) return false;
  ++number_;
  const std::size_t end = rest_.find('\n');
  ended_ = end != std::string_view::npos;
  line = rest_.substr(0, end);
  rest_ = ended_ ? rest_.substr(end + 1) : std::string_view();
  return true;
}

}  // namespace forkwise
