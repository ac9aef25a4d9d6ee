// The data files that come with the programs: where they are, and reading one.
#pragma once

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

}  // namespace forkwise
