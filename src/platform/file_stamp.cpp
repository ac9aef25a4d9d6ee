#include "platform/file_stamp.h"

#include <sys/stat.h>

namespace forkwise {

namespace {

long long nanoseconds(const struct timespec& time) {
  return static_cast<long long>(time.tv_sec) * 1000000000LL + time.tv_nsec;
}

}  // namespace

FileStamp file_stamp(FileSystem& files, const std::string& path) {
  struct stat status {};
  if (files.status(path, &status) != 0) return {};
  return {true,
          static_cast<unsigned long long>(status.st_dev),
          static_cast<unsigned long long>(status.st_ino),
          static_cast<long long>(status.st_size),
          nanoseconds(status.st_mtim),
          nanoseconds(status.st_ctim)};
}

}  // namespace forkwise
