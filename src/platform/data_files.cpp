/*
 * Locates a data file by name and gives its bytes either as a string or as a read-only mapping.
 * Both readers start with open_data_file, which hands back the descriptor, its state and an errno
 * together, so every failed step ends in one sentence and an empty optional. The file system
 * object is made anew in each call and declared before the opened file, so it is destroyed after
 * it.
 */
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
  // An empty folder would turn the path below into ../share/forkwise/, looked up from the current
  // directory.
  if (program_folder.empty()) return {};
  std::error_code error;
  const fs::path folder(program_folder);
  const fs::path installed = folder / ".." / "share" / "forkwise" / name;
  // For /opt/f/bin and the name x this returns /opt/f/share/forkwise/x. With an error code passed,
  // a failed lookup counts as false instead of throwing.
  if (fs::is_regular_file(installed, error)) return installed.lexically_normal().string();
  // The build tree was told where its source tree is when it was made; an
  // installed program never reads the source tree.
  const fs::path source = fs::path(source_data) / name;
  // Compares the folders themselves, not their spelling, so a link to the build tree matches too.
  if (fs::equivalent(folder, build_tree, error) && fs::is_regular_file(source, error)) return source.string();
  return {};
}

namespace {

// A data file opened for reading, with its state; or why not, as an errno.
struct OpenedDataFile {
  OpenFile file;
  struct stat status {};
  int error = 0;
};

OpenedDataFile open_data_file(FileSystem& files, const std::string& path) {
  OpenedDataFile opened{OpenFile(files, files.open(path, O_RDONLY | O_CLOEXEC, 0)), {}, 0};
  if (!opened.file.valid()) {
    opened.error = errno;
  } else if (files.status(opened.file.get(), &opened.status) != 0) {
    opened.error = errno;
  } else if (S_ISDIR(opened.status.st_mode)) {
    // Opening a folder read-only succeeds, so the error has to be set by hand.
    opened.error = EISDIR;
  }
  return opened;
}

void say_unreadable(const std::string& path, int error_number, std::string* error) {
  if (error) *error = path + " cannot be read: " + std::strerror(error_number) + ".";
}

}  // namespace

std::optional<std::string> read_data_file(const std::string& path, std::string* error) {
  const std::unique_ptr<FileSystem> files = make_posix_file_system();
  const OpenedDataFile opened = open_data_file(*files, path);
  auto fail = [&](int error_number) -> std::optional<std::string> {
    say_unreadable(path, error_number, error);
    return std::nullopt;
  };
  if (opened.error != 0) return fail(opened.error);
  const OpenFile& file = opened.file;
  const struct stat& status = opened.status;
  // One read into a buffer of the file's size; one that grows meanwhile, or
  // that tells no size, is read on to its end.
  std::string text(
      S_ISREG(status.st_mode) ? static_cast<std::size_t>(status.st_size) + 1 : std::size_t{1} << 16, '\0');
  std::size_t size = 0;
  // A 100-byte file gets a 101-byte buffer: the first read can fill 100, the second finds one byte
  // of room and returns 0, so nothing is doubled. The extra byte also keeps an empty file's buffer
  // from having no length to double.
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

// The source is left null, so its destructor does not unmap bytes that now belong here.
MappedDataFile::MappedDataFile(MappedDataFile&& other) noexcept
    : bytes_(std::exchange(other.bytes_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedDataFile::~MappedDataFile() {
  if (bytes_ != nullptr) ::munmap(bytes_, size_);
}

std::optional<MappedDataFile> map_data_file(const std::string& path, std::string* error) {
  const std::unique_ptr<FileSystem> files = make_posix_file_system();
  const OpenedDataFile opened = open_data_file(*files, path);
  auto fail = [&](int error_number) -> std::optional<MappedDataFile> {
    say_unreadable(path, error_number, error);
    return std::nullopt;
  };
  if (opened.error != 0) return fail(opened.error);
  if (!S_ISREG(opened.status.st_mode)) return fail(EINVAL);
  const OpenFile& file = opened.file;
  const struct stat& status = opened.status;
  const auto size = static_cast<std::size_t>(status.st_size);
  // mmap refuses a length of zero, so an empty file becomes a null mapping whose text() is empty.
  if (size == 0) return MappedDataFile(nullptr, 0);
  // The mapping outlives the descriptor, which is closed on return.
  void* bytes = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.get(), 0);
  if (bytes == MAP_FAILED) return fail(errno);
  return MappedDataFile(bytes, size);
}

}  // namespace forkwise
