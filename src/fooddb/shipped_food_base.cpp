#include "fooddb/shipped_food_base.h"

#include <filesystem>
#include <system_error>

namespace forkwise {

namespace {

namespace fs = std::filesystem;

bool same_folder(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error);
}

bool is_file(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

}  // namespace

std::string shipped_food_base(const std::string& program_folder) {
  if (program_folder.empty()) return {};
  const fs::path folder(program_folder);
  const fs::path installed = folder / ".." / "share" / "forkwise" / "FORKBASE";
  if (is_file(installed)) return installed.lexically_normal().string();
  // The build tree was told where its source tree is when it was made.
  if (same_folder(folder, FORKWISE_BUILD_DIR) && is_file(FORKWISE_SOURCE_FOOD_BASE)) {
    return FORKWISE_SOURCE_FOOD_BASE;
  }
  return {};
}

}  // namespace forkwise
