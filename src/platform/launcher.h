// Starting the other program of the system in place of this one.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace forkwise {

class Launcher {
 public:
  virtual ~Launcher() = default;
  // Whether the named program ("forkwise", "forkinfo") can be started.
  virtual bool can_start(std::string_view program) = 0;
  // Replaces this process by the program. Returns only when that failed, with
  // an error text.
  virtual std::string start(std::string_view program) = 0;
};

// Looks for the programs in the folder of the running executable (never in the
// current folder, which holds the user's data).
std::unique_ptr<Launcher> make_exec_launcher();

}  // namespace forkwise
