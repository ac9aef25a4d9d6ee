/*
 * Finds a data file by trying the installed place before the source tree, and reads a file whole
 * into memory. The one-argument search supplies the running program's path and the built-in source
 * folder to the three-argument one, which does the looking.
 */
#include "console/data_files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <cstdio>
#include <memory>
#include <system_error>

namespace forkwise {

std::string find_data_file(std::string_view name) {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  // An unreadable link becomes an empty path, which skips the installed place and leaves the
  // source tree.
  return find_data_file(name, error ? std::string() : program.string(), FORKWISE_SOURCE_DATA_DIR);
}

std::string find_data_file(std::string_view name, const std::string& program,
                           const std::string& source_data) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (!program.empty()) {
    // For /opt/bin/forkplus this drops two parts and gives /opt/share/forkwise/ plus the name.
    const fs::path installed = fs::path(program).parent_path().parent_path() / "share" / "forkwise" / name;
    if (fs::is_regular_file(installed, error)) return installed.string();
  }
  const fs::path source = fs::path(source_data) / name;
  if (fs::is_regular_file(source, error)) return source.string();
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
    // A short block means the end or an error; a file of exactly 65536 bytes takes a second, empty
    // read.
    if (got < sizeof block) break;
  }
  if (std::ferror(file.get())) return fail(errno);
  return text;
}

}  // namespace forkwise
