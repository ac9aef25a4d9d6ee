// forkwise as a whole process in a real terminal: a pseudo-terminal of
// 80 x 25 whose other end this harness reads, as a terminal emulator would.
// It times the launch to the title screen (and, in the same harness, a
// printf of the same bytes, so the figure can be read against the machine),
// one key to the main menu, and measures the CPU used while the program
// waits 5 s, the bytes and write calls of the first screen and of a menu
// move, and the peak memory. Prints one "name|value|unit" line per figure.
//
//   session_bench FORKWISE FOLDER [RUNS]   (FOLDER holds the FORKBASE to use)

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "pty_session.h"

namespace {

using forkwise::bench::Clock;
using forkwise::bench::median;
using forkwise::bench::ms_since;
using forkwise::bench::report;
using forkwise::bench::Session;
using std::chrono::milliseconds;

constexpr const char* kTitleText = "press space bar to continue";
constexpr const char* kMenuText = "Select 1 thru 8";

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: session_bench FORKWISE FOLDER [RUNS]\n");
    return 2;
  }
  char* resolved = ::realpath(argv[1], nullptr);
  if (resolved == nullptr) {
    std::fprintf(stderr, "session_bench: no program %s\n", argv[1]);
    return 2;
  }
  const std::string forkwise = resolved;
  ::free(resolved);
  const std::string folder = argv[2];
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;

  std::vector<double> launches, printf_launches, to_menu;
  std::string title_bytes;
  for (int run = 0; run < runs; ++run) {
    Session session({forkwise}, folder);
    if (!session.read_until(kTitleText)) return 1;
    launches.push_back(ms_since(session.started()));
    session.read_until_quiet();
    if (run == 0) {
      title_bytes = session.output();
      report("first screen bytes", static_cast<double>(title_bytes.size()), "B");
      report("first screen writes", static_cast<double>(session.write_calls()), "calls");
    }
    const auto key = Clock::now();
    session.type(" ");
    if (!session.read_until(kMenuText)) return 1;
    to_menu.push_back(ms_since(key));
    session.read_until_quiet();
    if (run == 0) {
      report("bytes to the main menu", static_cast<double>(session.output().size()), "B");
      const double cpu_before = session.cpu_us();
      session.read_until_quiet();
      ::sleep(5);
      report("CPU while waiting 5 s", (session.cpu_us() - cpu_before) / 1000, "ms");
      session.read_until_quiet();
      const long writes_before = session.write_calls();
      const std::size_t bytes_before = session.output().size();
      session.type("\x1b[B");  // Down
      session.read_until_quiet();
      report("menu move bytes", static_cast<double>(session.output().size() - bytes_before), "B");
      report("menu move writes", static_cast<double>(session.write_calls() - writes_before), "calls");
    }
    session.type("7");  // QUIT
    const long peak = session.wait_end();
    if (run == 0) report("peak memory", static_cast<double>(peak) / 1024, "MB");
  }
  // The same bytes from printf, in the same harness: what the machine and
  // the terminal take for the screen alone.
  for (int run = 0; run < runs; ++run) {
    Session session({"/usr/bin/printf", "%s", title_bytes}, folder);
    if (!session.read_until(kTitleText)) return 1;
    printf_launches.push_back(ms_since(session.started()));
    session.wait_end();
  }
  report("launch to the title screen", median(launches), "ms");
  report("printf of the same screen", median(printf_launches), "ms");
  report("launch / printf", median(launches) / median(printf_launches), "x");
  report("one key to the main menu", median(to_menu), "ms");
  return 0;
}
