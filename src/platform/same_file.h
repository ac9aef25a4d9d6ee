// Whether two file states are one file: a path, a link to it and an open
// descriptor of it all give the same device and inode.
#pragma once

#include <sys/stat.h>

namespace forkwise {

inline bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace forkwise
