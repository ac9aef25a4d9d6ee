// forkwise and forkplus as whole processes in a real terminal: a
// pseudo-terminal of 80 x 25 whose other end this harness reads, as a
// terminal emulator would. Every program run is paired with its floor, a
// printf of the same bytes in the same harness, run right after it, so each
// ratio is of two runs under the same load; the times run to the last byte
// of the complete frame (the program then sends nothing for a while). It
// times forkwise's launch and one key to the main menu, forkplus's start and
// a letter typed in its search, and measures the CPU used while forkwise
// waits 5 s, the bytes and write calls of the first screens, a menu move and
// a letter, and the peak memory. Prints one "name|value|unit" line per
// figure.
//
//   session_bench FORKWISE FORKPLUS FOLDER [RUNS]   (FOLDER holds the FORKBASE to use)

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "pty_session.h"

namespace {

using forkwise::bench::Clock;
using forkwise::bench::median;
using forkwise::bench::ms_between;
using forkwise::bench::report;
using forkwise::bench::Session;

constexpr const char* kTitleText = "press space bar to continue";
constexpr const char* kMenuText = "Select 1 thru 8";
constexpr const char* kSearchText = "SEARCH WORDS?";

// The floor of a screen: printf of its bytes in the same harness, to the last byte.
double printf_ms(const std::string& bytes, const std::string& folder, const char* text) {
  Session session({"/usr/bin/printf", "%s", bytes}, folder);
  if (!session.read_until(text)) throw std::runtime_error("printf did not show its screen");
  const auto last = session.read_until_quiet();
  session.wait_end();
  return ms_between(session.started(), last);
}

// One run of forkwise: its launch to the last byte of the title screen,
// then one key to the main menu; the first run also measures the rest.
struct ForkwiseRun {
  double launch_ms = 0;
  double to_menu_ms = 0;
  std::string title_bytes;
};

ForkwiseRun run_forkwise(const std::string& forkwise, const std::string& folder, bool measure_all) {
  ForkwiseRun run;
  Session session({forkwise}, folder);
  if (!session.read_until(kTitleText)) throw std::runtime_error("forkwise showed no title");
  run.launch_ms = ms_between(session.started(), session.read_until_quiet());
  run.title_bytes = session.output();
  if (measure_all) {
    report("first screen bytes", static_cast<double>(run.title_bytes.size()), "B");
    report("first screen writes", static_cast<double>(session.write_calls()), "calls");
  }
  const auto key = Clock::now();
  session.type(" ");
  if (!session.read_until(kMenuText)) throw std::runtime_error("forkwise showed no main menu");
  run.to_menu_ms = ms_between(key, session.read_until_quiet());
  if (measure_all) {
    report("bytes to the main menu", static_cast<double>(session.output().size()), "B");
    const double cpu_before = session.cpu_us();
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
  if (measure_all) report("peak memory", static_cast<double>(peak) / 1024, "MB");
  return run;
}

// One run of forkplus: its start to the last byte of the search screen, and
// a letter typed there (once it is quiet: its foods read) to the last byte of
// the list that follows.
struct ForkplusRun {
  double start_ms = 0;
  double letter_ms = 0;
  std::string first_bytes;
};

ForkplusRun run_forkplus(const std::string& forkplus, const std::string& folder, bool measure_all) {
  ForkplusRun run;
  Session session({forkplus}, folder);
  if (!session.read_until(kSearchText)) throw std::runtime_error("forkplus showed no search");
  run.start_ms = ms_between(session.started(), session.read_until_quiet());
  run.first_bytes = session.output();
  if (measure_all) {
    report("forkplus first screen bytes", static_cast<double>(run.first_bytes.size()), "B");
    report("forkplus first screen writes", static_cast<double>(session.write_calls()), "calls");
  }
  // Letter by letter, as typed; the time is the first letter's, which
  // fills the list from nothing.
  const char* const letters[] = {"c", "h", "e", "d", "d"};
  std::string words;
  for (const char* letter : letters) {
    words += letter;
    const long writes_before = session.write_calls();
    const std::size_t bytes_before = session.output().size();
    const auto key = Clock::now();
    session.type(letter);
    const double ms = ms_between(key, session.read_until_quiet());
    if (session.output().size() == bytes_before) throw std::runtime_error("forkplus did not follow a letter");
    if (letter == letters[0]) run.letter_ms = ms;
    if (measure_all) {
      const std::string name = "forkplus '" + words + "'";
      report((name + " bytes").c_str(), static_cast<double>(session.output().size() - bytes_before), "B");
      report((name + " writes").c_str(), static_cast<double>(session.write_calls() - writes_before), "calls");
    }
  }
  session.type("\x1b");  // Esc clears the words
  session.read_until_quiet();
  session.type("done\r");
  const long peak = session.wait_end();
  if (measure_all) report("forkplus peak memory", static_cast<double>(peak) / 1024, "MB");
  return run;
}

std::string program_path(const char* name) {
  char* resolved = ::realpath(name, nullptr);
  if (resolved == nullptr) throw std::runtime_error(std::string("no program ") + name);
  std::string path = resolved;
  ::free(resolved);
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: session_bench FORKWISE FORKPLUS FOLDER [RUNS]\n");
    return 2;
  }
  try {
    const std::string forkwise = program_path(argv[1]);
    const std::string forkplus = program_path(argv[2]);
    const std::string folder = argv[3];
    const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 5;

    // Each program run is followed at once by its floor, and the two
    // programs take turns, so every ratio is of runs under the same load.
    std::vector<double> launches, launch_floors, launch_ratios, to_menu;
    std::vector<double> starts, start_floors, start_ratios, start_to_launch, letters;
    for (int run = 0; run < runs; ++run) {
      const ForkwiseRun fw = run_forkwise(forkwise, folder, run == 0);
      const double fw_floor = printf_ms(fw.title_bytes, folder, kTitleText);
      const ForkplusRun fp = run_forkplus(forkplus, folder, run == 0);
      const double fp_floor = printf_ms(fp.first_bytes, folder, kSearchText);
      launches.push_back(fw.launch_ms);
      launch_floors.push_back(fw_floor);
      launch_ratios.push_back(fw.launch_ms / fw_floor);
      to_menu.push_back(fw.to_menu_ms);
      starts.push_back(fp.start_ms);
      start_floors.push_back(fp_floor);
      start_ratios.push_back(fp.start_ms / fp_floor);
      start_to_launch.push_back(fp.start_ms / fw.launch_ms);
      letters.push_back(fp.letter_ms);
    }
    report("launch to the title screen", median(launches), "ms");
    report("printf of the same screen", median(launch_floors), "ms");
    report("launch / printf", median(launch_ratios), "x");
    report("one key to the main menu", median(to_menu), "ms");
    report("forkplus to its first screen", median(starts), "ms");
    report("printf of that screen", median(start_floors), "ms");
    report("forkplus start / printf", median(start_ratios), "x");
    report("forkplus start / forkwise launch", median(start_to_launch), "x");
    report("forkplus first letter to its list", median(letters), "ms");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "session_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
