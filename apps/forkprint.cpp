// forkprint: printer streams as PDF, PNG or text.
#include "printview/forkprint.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "platform/file_system.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const auto files = forkwise::make_posix_file_system();
  int status =
      forkwise::run_forkprint(arguments, std::cin, std::cout, std::cerr, *files, STDOUT_FILENO, STDIN_FILENO);
  // The text is out only when standard output takes its last bytes and
  // closes without a fault (one closed from the start has none to take).
  if (std::fflush(stdout) != 0 || (::close(STDOUT_FILENO) != 0 && errno != EBADF)) {
    if (status == 0) {
      std::cerr << "forkprint: standard output: " << std::strerror(errno) << "\n";
      status = 1;
    }
  }
  return status;
}
