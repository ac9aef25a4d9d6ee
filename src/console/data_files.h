// The data files that come with the programs: where they are, and reading one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace forkwise {

// The path of the data file `name`: share/forkwise/ beside an installed
// program (../share/forkwise from its bin folder), else the source tree's
// data/ for a program run from its build tree. Empty when neither holds it.
std::string find_data_file(std::string_view name);
// The same for the program at `program` and the source tree's data folder.
std::string find_data_file(std::string_view name, const std::string& program, const std::string& source_data);

// The whole file; nothing, with a plain sentence in `error`, when it cannot
// be read.
std::optional<std::string> read_data_file(const std::string& path, std::string* error);

}  // namespace forkwise
