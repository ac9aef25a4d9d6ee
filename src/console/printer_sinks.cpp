// The printer destinations a FORKWISE_PRINTER value names: a file, a device
// or a command's standard input.
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "console/printer.h"

namespace forkwise {
namespace {

// A destination that takes no byte for this long has timed out, as a
// printer that is off line would.
constexpr std::chrono::milliseconds kDeviceTimeout{5000};
// How long closing waits for a print command to finish its work.
constexpr std::chrono::milliseconds kCommandEndWait{5000};

std::string describe(const std::string& where, int error) { return where + ": " + std::strerror(error); }

PrinterFaultKind fault_for(int error) {
  return error == ENOSPC || error == EDQUOT ? PrinterFaultKind::kOutOfPaper : PrinterFaultKind::kFault;
}

// Blocks SIGPIPE for a write, so a command that has gone shows as EPIPE
// instead of ending the program; a SIGPIPE the write raised is taken back.
class SigpipeBlock {
 public:
  SigpipeBlock() {
    sigemptyset(&pipe_only_);
    sigaddset(&pipe_only_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    was_pending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_only_, &previous_);
  }
  ~SigpipeBlock() {
    if (!was_pending_) {
      const timespec no_wait{};
      while (sigtimedwait(&pipe_only_, nullptr, &no_wait) == SIGPIPE) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  SigpipeBlock(const SigpipeBlock&) = delete;
  SigpipeBlock& operator=(const SigpipeBlock&) = delete;

 private:
  sigset_t pipe_only_{};
  sigset_t previous_{};
  bool was_pending_ = false;
};

// Waits for a child to end, at most `limit`; one that is still busy is left
// to finish on its own.
void reap(pid_t child, std::chrono::milliseconds limit) {
  const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
  if (pidfd < 0) {
    ::waitpid(child, nullptr, 0);
    return;
  }
  pollfd ended{pidfd, POLLIN, 0};
  if (::poll(&ended, 1, static_cast<int>(limit.count())) > 0) ::waitpid(child, nullptr, 0);
  ::close(pidfd);
}

class DescriptorSink : public PrinterSink {
 public:
  DescriptorSink(int fd, std::string where, pid_t child) : fd_(fd), where_(std::move(where)), child_(child) {
    struct stat info {};
    regular_file_ = ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode);
  }
  ~DescriptorSink() override {
    ::close(fd_);
    if (child_ > 0) reap(child_, kCommandEndWait);
  }
  DescriptorSink(const DescriptorSink&) = delete;
  DescriptorSink& operator=(const DescriptorSink&) = delete;

  void write(std::string_view bytes) override {
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + kDeviceTimeout;
    while (!bytes.empty()) {
      ssize_t written = 0;
      int error = 0;
      {
        SigpipeBlock block;
        written = ::write(fd_, bytes.data(), bytes.size());
        error = errno;
      }
      if (written > 0) {
        bytes.remove_prefix(static_cast<std::size_t>(written));
        deadline = Clock::now() + kDeviceTimeout;
        continue;
      }
      if (written < 0 && error == EINTR) continue;
      if (written < 0 && (error == EAGAIN || error == EWOULDBLOCK)) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd ready{fd_, POLLOUT, 0};
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) == 0) {
          throw PrinterError(PrinterFaultKind::kTimeout, where_ + ": no answer");
        }
        continue;  // writable, or an error the next write reports
      }
      if (written == 0) error = EIO;
      throw PrinterError(fault_for(error), describe(where_, error));
    }
  }

  void flush() override {
    // A report on a file must be on the disk when the program says it printed.
    if (regular_file_ && ::fdatasync(fd_) != 0) {
      const int error = errno;
      throw PrinterError(fault_for(error), describe(where_, error));
    }
  }

 private:
  int fd_;
  std::string where_;
  pid_t child_;
  bool regular_file_ = false;
};

std::unique_ptr<PrinterSink> open_path(const std::string& path) {
  int flags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK;
  // A missing device is not made as a file in /dev.
  if (path.rfind("/dev/", 0) != 0) flags |= O_CREAT;
  const int fd = ::open(path.c_str(), flags, 0644);
  if (fd < 0) throw PrinterError(PrinterFaultKind::kUnavailable, describe(path, errno));
  return std::make_unique<DescriptorSink>(fd, path, -1);
}

std::unique_ptr<PrinterSink> open_command(const std::string& command) {
  const std::string where = "|" + command;
  // Everything the child needs is made before fork: after it, only calls
  // that are safe there.
  std::vector<std::string> words{"sh", "-c", command};
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::array<int, 2> ends{};
  if (::pipe2(ends.data(), O_CLOEXEC) != 0)
    throw PrinterError(PrinterFaultKind::kUnavailable, describe(where, errno));
  // The command's output would land on the program's screen.
  const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  sigset_t none;
  sigemptyset(&none);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::dup2(ends[0], STDIN_FILENO) < 0) ::_exit(127);
    if (quiet >= 0) {
      ::dup2(quiet, STDOUT_FILENO);
      ::dup2(quiet, STDERR_FILENO);
    }
    ::signal(SIGPIPE, SIG_DFL);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execv("/bin/sh", argv.data());
    ::_exit(127);
  }
  const int error = errno;
  ::close(ends[0]);
  if (quiet >= 0) ::close(quiet);
  if (child < 0) {
    ::close(ends[1]);
    throw PrinterError(PrinterFaultKind::kUnavailable, describe(where, error));
  }
  ::fcntl(ends[1], F_SETFL, ::fcntl(ends[1], F_GETFL) | O_NONBLOCK);
  return std::make_unique<DescriptorSink>(ends[1], where, child);
}

}  // namespace

PrinterSinkFactory printer_sink_for(std::string_view setting) {
  std::string value(setting);
  if (value.empty()) {
    return [] { return open_path("FORKPRN"); };
  }
  if (value.front() == '|') {
    return [command = value.substr(1)] { return open_command(command); };
  }
  return [value] { return open_path(value); };
}

}  // namespace forkwise
