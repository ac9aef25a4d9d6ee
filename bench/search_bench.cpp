// forkplus --search as a whole command beside grep of the same words in the
// same file, the two taking turns: the ratio of each search to the grep run
// just after it, the median of the runs. Prints one "name|value|unit" line
// per figure.
//
//   search_bench FORKPLUS FOODS_FILE [RUNS]

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "pty_session.h"

namespace {

using forkwise::bench::median;
using forkwise::bench::report;

// Runs the command with its output to /dev/null; its time in ms.
double run_ms(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
    throw std::runtime_error("cannot start " + command[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  const auto end = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) throw std::runtime_error(command[0] + " failed");
  return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: search_bench FORKPLUS FOODS_FILE [RUNS]\n");
    return 2;
  }
  const std::string forkplus = argv[1];
  const std::string foods = argv[2];
  const int runs = argc > 3 ? std::stoi(argv[3]) : 41;
  try {
    for (const char* words : {"brown rice", "chicken breast"}) {
      std::vector<double> searches, greps, ratios;
      for (int run = 0; run < runs; ++run) {
        const std::string typed = words;
        const std::size_t blank = typed.find(' ');
        const double search = run_ms({forkplus, "--search", typed.substr(0, blank), typed.substr(blank + 1)});
        const double grep = run_ms({"grep", "-i", typed, foods});
        searches.push_back(search);
        greps.push_back(grep);
        ratios.push_back(search / grep);
      }
      const std::string name = std::string("forkplus --search ") + words;
      report(name.c_str(), median(searches), "ms");
      report("grep -i of the same words", median(greps), "ms");
      report((name + " / grep").c_str(), median(ratios), "x");
    }
  } catch (const std::exception& fault) {
    std::fprintf(stderr, "search_bench: %s\n", fault.what());
    return 1;
  }
  return 0;
}
