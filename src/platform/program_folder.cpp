/*
 * Asks the kernel for the executable's path and keeps the part up to the last slash.
 */
#include "platform/program_folder.h"

#include <unistd.h>

namespace forkwise {

std::string program_folder() {
  std::string path(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  // readlink cuts silently, so a full buffer counts as failure.
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return {};
  path.resize(static_cast<std::size_t>(length));
  const auto slash = path.rfind('/');
  // "/usr/bin/forkwise" gives "/usr/bin/".
  return slash == std::string::npos ? std::string{} : path.substr(0, slash + 1);
}

}  // namespace forkwise
