// One program on a pseudo-terminal of 80 x 25 whose other end the bench
// reads, as a terminal emulator would: what it sends, when, in how many
// write calls, with how much CPU and memory.
#pragma once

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
#include <stdexcept>
#include <string>
#include <vector>

namespace forkwise::bench {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kQuiet{300};  // no output for this long: the screen is complete
constexpr milliseconds kGiveUp{10000};

inline double ms_between(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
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
  // Reads until the program has sent nothing for a while (or has ended);
  // gives the time the last byte came.
  Clock::time_point read_until_quiet() {
    while (read_some(kQuiet)) {
    }
    return last_byte_;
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
    last_byte_ = Clock::now();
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
  Clock::time_point last_byte_;
  std::string output_;
};

inline double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// One figure as bench/run.sh reads it: "name|value|unit".
inline void report(const char* name, double value, const char* unit) {
  std::printf("%s|%.6g|%s\n", name, value, unit);
}

}  // namespace forkwise::bench
