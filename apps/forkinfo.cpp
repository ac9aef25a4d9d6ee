// forkinfo: the help program.
#include "console/platform.h"
#include "helpviewer/help.h"

int main() {
  forkwise::Platform platform = forkwise::real_platform();
  return forkwise::run_in_terminal(platform, forkwise::run_help);
}
