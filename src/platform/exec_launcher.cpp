#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/launcher.h"
#include "platform/program_folder.h"

namespace forkwise {
namespace {

class ExecLauncher : public Launcher {
 public:
  ExecLauncher() : folder_(program_folder()) {}

  bool can_start(std::string_view program) override {
    const auto path = path_of(program);
    if (path.empty()) return false;
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
  }

  std::string start(std::string_view program) override {
    const auto path = path_of(program);
    if (path.empty()) return std::strerror(ENOENT);
    char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
    ::execv(path.c_str(), argv);
    return std::strerror(errno);
  }

 private:
  // Only a plain name in the program's own folder: never the current folder,
  // which holds the user's data, and never a path out of the folder.
  std::string path_of(std::string_view program) const {
    if (folder_.empty() || program.empty() || program == "." || program == ".." ||
        program.find('/') != std::string_view::npos || program.find('\0') != std::string_view::npos) {
      return {};
    }
    return folder_ + std::string(program);
  }

  std::string folder_;
};

}  // namespace

std::unique_ptr<Launcher> make_exec_launcher() { return std::make_unique<ExecLauncher>(); }

}  // namespace forkwise
