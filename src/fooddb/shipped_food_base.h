// The food database that comes with the system, which a first start copies
// into a folder that has no FORKBASE yet.
#pragma once

#include <string>

namespace forkwise {

// The shipped FORKBASE for a program in `program_folder`: share/forkwise/
// beside the bin/ folder of an install, or the source tree's data/ for a
// program in the build tree. Empty when there is none.
std::string shipped_food_base(const std::string& program_folder);

}  // namespace forkwise
