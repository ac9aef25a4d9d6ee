// The data files that come with the programs: where they are, and reading one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace forkwise {

// The data file `name` for a program in `program_folder` (see
// program_folder()): share/forkwise/ beside the bin/ folder of an install,
// else, for a program in the build tree, the source tree's data/. Empty
// when there is none.
std::string find_data_file(std::string_view name, const std::string& program_folder);

// The same with the build and source trees given, for tests.
std::string find_data_file(std::string_view name, const std::string& program_folder,
                           const std::string& build_tree, const std::string& source_data);

// The whole file; nothing, with a plain sentence in `error`, when it cannot
// be read.
std::optional<std::string> read_data_file(const std::string& path, std::string* error);

// A data file's bytes mapped whole into memory, read-only, for a program
// that looks through it once: no copy is made, and nothing is read until it
// is looked at (then many pages at a time). Given back when dropped.
class MappedDataFile {
 public:
  MappedDataFile(MappedDataFile&& other) noexcept;
  MappedDataFile& operator=(MappedDataFile&&) = delete;
  MappedDataFile(const MappedDataFile&) = delete;
  MappedDataFile& operator=(const MappedDataFile&) = delete;
  ~MappedDataFile();

  std::string_view text() const { return {static_cast<const char*>(bytes_), size_}; }

 private:
  friend std::optional<MappedDataFile> map_data_file(const std::string& path, std::string* error);
  MappedDataFile(void* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

  void* bytes_ = nullptr;  // null for an empty file
  std::size_t size_ = 0;
};

// The whole file mapped; nothing, with a plain sentence in `error`, when it
// cannot be read (or is not a regular file).
std::optional<MappedDataFile> map_data_file(const std::string& path, std::string* error);

}  // namespace forkwise
