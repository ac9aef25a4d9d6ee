// What a file is at a moment, cheaply asked: which file the name holds, its
// size and the times of its last changes. A program that keeps a file's
// contents in memory asks again at a key and reads the file again only
// when the stamp differs.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace forkwise {

struct FileStamp {
  bool found = false;
  unsigned long long device = 0;
  unsigned long long inode = 0;
  long long size = 0;
  long long modified_ns = 0;  // contents
  long long changed_ns = 0;   // contents or the file's own state
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file `path` names (through a link); not found when there
// is none or it cannot be asked.
FileStamp file_stamp(FileSystem& files, const std::string& path);

}  // namespace forkwise
