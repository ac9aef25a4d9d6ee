// The name of the food database: the file in the folder a program is started
// in, and the shipped copy's name among the data files.
#pragma once

namespace forkwise {

inline constexpr const char* kFoodBaseName = "FORKBASE";

}  // namespace forkwise
