// forkinfo: the help program.
#include "helpviewer/help.h"
#include "platform/platform.h"
#include "text/command_line.h"

namespace {

// Answers --help and --version on the shell's screen, or else takes the terminal and runs the help
// pages there until they end.
constexpr forkwise::ProgramHelp kHelp{"forkinfo", R"(
The help pages of forkwise, the diet-planning program, on an 80 x 25 colour
text screen: any key turns to the next page, Esc ends, M starts forkwise.

Options:
  --help       show this help and end
  --version    show the version and end

See forkinfo(1) and forkwise(1).
)"};

}  // namespace

int main(int argc, char** argv) {
  // A value here is the exit code, so the terminal is not touched.
  if (const auto done = forkwise::answer_command_line(argc, argv, kHelp)) return *done;
  forkwise::Platform platform = forkwise::real_platform("forkinfo");
  return forkwise::run_in_terminal(platform, forkwise::run_help);
}
