#include "platform/data_files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "platform/file_system.h"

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
  if (fs::is_regular_file(installed, error)) return installed.lexically_normal().string();
  // The build tree was told where its source tree is when it was made; an
  // installed program never reads the source tree.
  const fs::path source = fs::path(source_data) / name;
  if (fs::equivalent(folder, build_tree, error) && fs::is_regular_file(source, error)) return source.string();
  return {};
}

std::optional<std::string> read_data_file(const std::string& path, std::string* error) {
  auto fail = [&](int error_number) -> std::optional<std::string> {
    if (error) *error = path + " cannot be read: " + std::strerror(error_number) + ".";
    return std::nullopt;
  };
  const std::unique_ptr<FileSystem> files = make_posix_file_system();
  const OpenFile file(*files, files->open(path, O_RDONLY | O_CLOEXEC, 0));
  if (!file.valid()) return fail(errno);
  struct stat status {};
  if (files->status(file.get(), &status) != 0) return fail(errno);
  if (S_ISDIR(status.st_mode)) return fail(EISDIR);
  // One read into a buffer of the file's size; one that grows meanwhile, or
  // that tells no size, is read on to its end.
  std::string text(
      S_ISREG(status.st_mode) ? static_cast<std::size_t>(status.st_size) + 1 : std::size_t{1} << 16, '\0');
  std::size_t size = 0;
  for (;;) {
    if (size == text.size()) text.resize(text.size() * 2);
    const ssize_t got =
        files->read_at(file.get(), text.data() + size, text.size() - size, static_cast<off_t>(size));
    if (got < 0) return fail(errno);
    if (got == 0) break;
    size += static_cast<std::size_t>(got);
  }
  text.resize(size);
  return text;
}

MappedDataFile::MappedDataFile(MappedDataFile&& other) noexcept
    : bytes_(std::exchange(other.bytes_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedDataFile::~MappedDataFile() {
  if (bytes_ != nullptr) ::munmap(bytes_, size_);
}

std::optional<MappedDataFile> map_data_file(const std::string& path, std::string* error) {
  auto fail = [&](int error_number) -> std::optional<MappedDataFile> {
    if (error) *error = path + " cannot be read: " + std::strerror(error_number) + ".";
    return std::nullopt;
  };
  const std::unique_ptr<FileSystem> files = make_posix_file_system();
  const OpenFile file(*files, files->open(path, O_RDONLY | O_CLOEXEC, 0));
  if (!file.valid()) return fail(errno);
  struct stat status {};
  if (files->status(file.get(), &status) != 0) return fail(errno);
  if (S_ISDIR(status.st_mode)) return fail(EISDIR);
  if (!S_ISREG(status.st_mode)) return fail(EINVAL);
  const auto size = static_cast<std::size_t>(status.st_size);
  if (size == 0) return MappedDataFile(nullptr, 0);
  void* bytes = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.get(), 0);
  if (bytes == MAP_FAILED) return fail(errno);
  return MappedDataFile(bytes, size);
}

}  // namespace forkwise
