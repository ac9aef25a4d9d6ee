// forkwise as a whole process in a real terminal: a pseudo-terminal of
// 80 x 25 whose other end this harness reads, as a terminal emulator would.
// It times the launch to the title screen (and, in the same harness, a
// printf of the same bytes, so the figure can be read against the machine),
// one key to the main menu, and measures the CPU used while the program
// waits 5 s, the bytes and write calls of the first screen and of a menu
// move, and the peak memory. Prints one "name|value|unit" line per figure.
//
//   session_bench FORKWISE FOLDER [RUNS]   (FOLDER holds the FORKBASE to use)

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr const char* kTitleText = "press space bar to continue";
constexpr const char* kMenuText = "Select 1 thru 8";
constexpr milliseconds kQuiet{300};  // no output for this long: the screen is complete
constexpr milliseconds kGiveUp{10000};

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One program on a terminal of its own, whose output is read here.
class Session {
 public:
  Session(const std::vector<std::string>& argv, const std::string& folder) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
      throw std::runtime_error("no pty");
    const winsize size{25, 80, 0, 0};
    ::ioctl(master_, TIOCSWINSZ, &size);
    const std::string slave = ::ptsname(master_);
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    started_ = Clock::now();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setsid();
      const int tty = ::open(slave.c_str(), O_RDWR);
      if (tty < 0) ::_exit(126);
      ::ioctl(tty, TIOCSCTTY, 0);
      for (int fd = 0; fd <= 2; ++fd) ::dup2(tty, fd);
      if (tty > 2) ::close(tty);
      if (::chdir(folder.c_str()) != 0) ::_exit(126);
      ::setenv("TERM", "xterm-256color", 1);
      ::setenv("LC_ALL", "C.UTF-8", 1);
      ::execv(args[0], args.data());
      ::_exit(127);
    }
  }
  ~Session() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(master_);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Clock::time_point started() const { return started_; }
  const std::string& output() const { return output_; }

  // Reads until `text` has come (true) or the time is up.
  bool read_until(const std::string& text) {
    const auto give_up = Clock::now() + kGiveUp;
    const std::size_t from = output_.size() > text.size() ? output_.size() - text.size() : 0;
    while (output_.find(text, from) == std::string::npos) {
      if (Clock::now() > give_up || gone_) return false;
      read_some(milliseconds(100));
    }
    return true;
  }
  // Reads until the program has sent nothing for a while.
  void read_until_quiet() {
    while (read_some(kQuiet)) {
    }
  }
  void type(const std::string& keys) { [[maybe_unused]] auto n = ::write(master_, keys.data(), keys.size()); }

  // Write calls the program has made so far.
  long write_calls() const { return proc_field("io", "syscw:"); }
  // CPU time used so far, in microseconds (scheduler's count).
  double cpu_us() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/schedstat");
    double ns = 0;
    in >> ns;
    return ns / 1000;
  }
  // Waits for the end; the peak resident memory in kilobytes.
  long wait_end() {
    rusage usage{};
    int status = 0;
    const auto give_up = Clock::now() + kGiveUp;
    while (::wait4(pid_, &status, WNOHANG, &usage) == 0) {
      if (gone_) ::usleep(10000);  // ended, not yet reaped
      read_some(milliseconds(50));
      if (Clock::now() > give_up) return -1;
    }
    pid_ = -1;
    return usage.ru_maxrss;
  }

 private:
  bool read_some(milliseconds wait) {
    pollfd ready{master_, POLLIN, 0};
    if (::poll(&ready, 1, static_cast<int>(wait.count())) <= 0) return false;
    char buffer[65536];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) {
      gone_ = true;  // the terminal's other end has closed: nothing more comes
      return false;
    }
    output_.append(buffer, static_cast<std::size_t>(n));
    return true;
  }
  long proc_field(const std::string& file, const std::string& name) const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/" + file);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind(name, 0) == 0) return std::stol(line.substr(name.size()));
    }
    return -1;
  }

  int master_ = -1;
  pid_t pid_ = -1;
  bool gone_ = false;
  Clock::time_point started_;
  std::string output_;
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void report(const char* name, double value, const char* unit) {
  std::printf("%s|%.6g|%s\n", name, value, unit);
}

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
