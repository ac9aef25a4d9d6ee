/*
 * Looks for a data file first in the installed layout and then, for a program run from its build
 * folder, in the source tree, and reads a file whole into memory. An empty path means that none
 * was found.
 */
#include "platform/data_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace forkwise {

std::string find_data_file(std::string_view name, const std::string& program_folder) {
  return find_data_file(name, program_folder, FORKWISE_BUILD_DIR, FORKWISE_SOURCE_DATA_DIR);
}

std::string find_data_file(std::string_view name, const std::string& program_folder,
                           const std::string& build_tree, const std::string& source_data) {
  namespace fs = std::filesystem;
  if (program_folder.empty()) return {};
  std::error_code error;
  const fs::path folder(program_folder);
  const fs::path installed = folder / ".." / "share" / "forkwise" / name;
  // The path is tidied only as text: a program in /opt/x/bin gets /opt/x/share/forkwise/ and the
  // name.
  if (fs::is_regular_file(installed, error)) return installed.lexically_normal().string();
  // The build tree was told where its source tree is when it was made; an
  // installed program never reads the source tree.
  const fs::path source = fs::path(source_data) / name;
  // Compares the folders themselves, not their spelling, so a link to the build tree matches too.
  if (fs::equivalent(folder, build_tree, error) && fs::is_regular_file(source, error)) return source.string();
  return {};
}

std::optional<std::string> read_data_file(const std::string& path, std::string* error) {
  auto fail = [&](int error_number) -> std::optional<std::string> {
    if (error) *error = path + " cannot be read: " + std::strerror(error_number) + ".";
    return std::nullopt;
  };
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rbe"), &std::fclose);
  if (!file) return fail(errno);
  std::string text;
  char block[1 << 16];
  for (;;) {
    const std::size_t got = std::fread(block, 1, sizeof block, file.get());
    text.append(block, got);
    // A short block means the end or an error, which ferror tells apart below. A file of 70000
    // bytes comes as 65536 and 4464.
    if (got < sizeof block) break;
  }
  if (std::ferror(file.get())) return fail(errno);
  return text;
}

}  // namespace forkwise
