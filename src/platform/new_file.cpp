#include "platform/new_file.h"

#include <fcntl.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <random>

namespace forkwise {

namespace {

// A name that keeps being taken is somebody's doing, not chance.
constexpr int kNameAttempts = 10;

}  // namespace

OpenFile create_new_file(FileSystem& files, const std::string& path, int access, mode_t mode) {
  return OpenFile(files, files.open(path, access | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
}

std::string unforeseen_name(const std::string& base) {
  std::random_device random;
  const std::uint64_t part = (std::uint64_t{random()} << 32) ^ random();
  std::array<char, 17> hex{};
  std::snprintf(hex.data(), hex.size(), "%016llx", static_cast<unsigned long long>(part));
  return base + "-" + hex.data();
}

UnforeseenFile create_unforeseen_file(FileSystem& files, const std::string& base, mode_t mode) {
  UnforeseenFile made;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    made.path = unforeseen_name(base);
    made.file = create_new_file(files, made.path, O_WRONLY, mode);
    if (made.file.valid()) {
      // Where there are no locks a start cannot tell, and leaves it.
      static_cast<void>(files.lock(made.file.get(), FileLock::kExclusiveNoWait));
      break;
    }
    if (errno != EEXIST) break;
  }
  return made;
}

}  // namespace forkwise
