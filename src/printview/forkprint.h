// forkprint: a printer stream made readable and printable on any printer,
// as PDF pages, PNG images or text.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace forkwise {

// Runs forkprint with the arguments after the program name, writing its
// files through `files`. `out_fd` is the descriptor `out` writes to, if
// any, so that the text is never written over its own input; `in_fd` the
// one `in` reads, so that standard input is known for a file too. Returns the
// exit status: 0 done, 1 the input or an output failed, 2 wrong arguments.
int run_forkprint(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                  std::ostream& err, FileSystem& files, int out_fd = -1, int in_fd = -1);

}  // namespace forkwise
