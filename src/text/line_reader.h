// The lines of a text, one at a time, each with its number.
#pragma once

#include <string_view>

namespace forkwise {

class LineReader {
 public:
  // `text` must outlive the reader and the lines it gives.
  explicit LineReader(std::string_view text) : rest_(text) {}

  // The next line, without its LF, in `line`; false when the text is done.
  bool next(std::string_view& line);

  // The number of the line `next` gave last, from 1.
  int number() const { return number_; }

  // Whether that line ended with an LF: a last line without one was cut
  // short, or written by hand.
  bool ended() const { return ended_; }

 private:
  std::string_view rest_;
  int number_ = 0;
  bool ended_ = false;
};

}  // namespace forkwise
