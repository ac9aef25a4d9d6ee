// A fresh folder for one test, removed afterwards, and its files read and written whole.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace forkwise::testing {

// Each object owns its folder and deletes it at the end, so copying is barred: a copy would remove
// the folder while the other still used it.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "forkwise") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
    // mkdtemp overwrites the six X's in place, so it needs a writable string, and the finished
    // name is read back from it.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    folder_ = pattern;
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code ignored;
    // A test may have taken away rights to the folder, and without them its entries could not be
    // removed. Errors go into `ignored` because an exception leaving a destructor ends the
    // program.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(folder_, ignored);
  }

  const std::filesystem::path& folder() const { return folder_; }
  std::string path(const std::string& name = "FORKBASE") const { return (folder_ / name).string(); }
  bool exists(const std::string& name = "FORKBASE") const { return std::filesystem::exists(folder_ / name); }
  void write(const std::string& bytes, const std::string& name = "FORKBASE") const {
    // Replaces the old content; the temporary stream closes at the end of the statement, so the
    // next read sees the bytes.
    std::ofstream(path(name), std::ios::binary) << bytes;
  }
  // A missing file gives an empty string, just as an empty one does; exists() tells them apart.
  std::string contents(const std::string& name = "FORKBASE") const {
    std::ifstream in(path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The names in the folder that begin so, sorted: the files a program made
  // under names nobody can foresee ("FORKBASE.NEW-...").
  std::vector<std::string> names_beginning(const std::string& prefix, const std::string& under = {}) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_ / under)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    // The directory iterator promises no order, so sorting keeps comparisons stable.
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path folder_;
};

}  // namespace forkwise::testing
