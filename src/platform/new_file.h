// Files that were not there before: made exclusively and never through a
// link, so nothing planted under the name (a link to someone else's file) is
// written through, and nothing that stands there is replaced.
#pragma once

#include <sys/types.h>

#include <string>

#include "platform/file_system.h"

namespace forkwise {

// Makes `path` where no name stands (not even a link) and opens it with
// `access` (O_WRONLY or O_RDWR, with O_NONBLOCK as wanted) and `mode` (less
// the umask). Invalid, with errno set, when it cannot be made: EEXIST where
// a name stands already.
[[nodiscard]] OpenFile create_new_file(FileSystem& files, const std::string& path, int access, mode_t mode);

// A file made beside another under a name nobody can foresee.
struct [[nodiscard]] UnforeseenFile {
  std::string path;
  OpenFile file;  // not valid, with errno set, when it could not be made
};

// `base` + "-" + 16 random hex digits.
std::string unforeseen_name(const std::string& base);

// Makes a new file, open for writing, named unforeseen_name(`base`); a name
// taken already is tried again with other digits. The file is locked while
// it is open, so that a start that clears away what killed copies left
// knows it for one a running copy is writing.
UnforeseenFile create_unforeseen_file(FileSystem& files, const std::string& base, mode_t mode);

}  // namespace forkwise
