// The folder of the running program: where the other programs of the system
// are, and from where the installed data is found.
#pragma once

#include <string>

namespace forkwise {

// The folder of the running executable with a slash at its end, empty when
// it cannot be told.
std::string program_folder();

}  // namespace forkwise
