// The printer destinations a FORKWISE_PRINTER value names: a file, a device
// or a command that takes each report on its standard input.
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/durable_file.h"
#include "platform/file_system.h"
#include "platform/printer.h"
#include "platform/same_file.h"
#include "platform/terminal_signals.h"

namespace forkwise {
namespace {

using Deadline = std::chrono::steady_clock::time_point;

std::string describe(const std::string& where, int error) { return where + ": " + std::strerror(error); }

std::string seconds(std::chrono::milliseconds wait) {
  const auto count = std::chrono::ceil<std::chrono::seconds>(wait).count();
  return std::to_string(count) + (count == 1 ? " second" : " seconds");
}

// The last line a print command wrote on its standard error, from the file
// that took it: "sh: 1: lp: not found". Only printable characters are kept,
// and at most a screen row of them.
std::string last_error_line(int errors) {
  constexpr std::size_t kMostKept = 240;
  struct stat info {};
  if (errors < 0 || ::fstat(errors, &info) != 0 || info.st_size <= 0) return {};
  const auto size = static_cast<std::size_t>(info.st_size);
  const std::size_t start = size > kMostKept ? size - kMostKept : 0;
  std::string tail(size - start, '\0');
  const ssize_t got = ::pread(errors, tail.data(), tail.size(), static_cast<off_t>(start));
  tail.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r' || tail.back() == ' ')) tail.pop_back();
  const std::size_t line_start = tail.find_last_of('\n');
  if (line_start != std::string::npos) tail.erase(0, line_start + 1);
  std::string line;
  for (const char c : tail) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 32 && code < 127) line.push_back(c);
  }
  if (line.size() > 79) line.resize(79);
  return line;
}

PrinterFaultKind fault_for(int error) {
  // A file at the size limit is as full as a full disk.
  return error == ENOSPC || error == EDQUOT || error == EFBIG ? PrinterFaultKind::kOutOfPaper
                                                              : PrinterFaultKind::kFault;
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

// Waits until `fd` is ready for `events` or the deadline has passed; true
// when it is ready. A signal for the program is acted on at once, whatever
// the wait (an ending one does not come back here).
bool wait_until_ready(DeviceWaits& waits, int fd, short events, Deadline deadline) {
  for (;;) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - waits.clock.get().monotonic_now());
    std::array<pollfd, 2> fds{{{fd, events, 0}, {waits.signal_fd, POLLIN, 0}}};
    const nfds_t count = waits.signal_fd >= 0 && waits.take_signals ? 2 : 1;
    const int ready = ::poll(fds.data(), count, left.count() > 0 ? static_cast<int>(left.count()) : 0);
    if (ready < 0 && errno != EINTR) return true;  // the next call on fd reports it
    if (count == 2 && (fds[1].revents & POLLIN) != 0) waits.take_signals();
    if (fds[0].revents != 0) return true;
    if (left.count() <= 0) return false;
  }
}

// Writes every byte to a descriptor that does not block, waiting for a slow
// reader at most the device timeout from the last byte it took; each write
// is one call of `write_some` (write(2) or a FileSystem's).
template <typename WriteSome>
void write_all(DeviceWaits& waits, int fd, std::string_view bytes, const std::string& where,
               WriteSome write_some) {
  auto deadline = waits.clock.get().monotonic_now() + waits.timeout;
  while (!bytes.empty()) {
    ssize_t written = 0;
    int error = 0;
    {
      SigpipeBlock block;
      written = write_some(bytes.data(), bytes.size());
      error = errno;
    }
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      deadline = waits.clock.get().monotonic_now() + waits.timeout;
      continue;
    }
    if (written < 0 && error == EINTR) continue;
    if (written < 0 && (error == EAGAIN || error == EWOULDBLOCK)) {
      if (!wait_until_ready(waits, fd, POLLOUT, deadline)) {
        throw PrinterError(PrinterFaultKind::kTimeout,
                           where + ": took nothing for " + seconds(waits.timeout));
      }
      continue;  // writable, or an error the next write reports
    }
    if (written == 0) error = EIO;
    throw PrinterError(fault_for(error), describe(where, error));
  }
}

// A file or device, opened for one report. A file keeps whole reports: one
// dropped before it was finished (a write or flush failed, or the report was
// given up) is taken back out, the file cut back to its length before it.
class PathSink : public PrinterSink {
 public:
  // `files` lives as long as the sink, which may outlive its factory.
  // `length_before` is the file's length when it was opened.
  PathSink(std::shared_ptr<FileSystem> files, OpenFile file, bool regular_file, off_t length_before,
           std::string where, DeviceWaits waits)
      : files_(std::move(files)),
        file_(std::move(file)),
        regular_file_(regular_file),
        length_before_(length_before),
        where_(std::move(where)),
        waits_(std::move(waits)) {}
  ~PathSink() override {
    // A destructor has nobody to tell: the report was given up already.
    if (regular_file_ && !finished_) static_cast<void>(files_->truncate(file_.get(), length_before_));
  }
  PathSink(const PathSink&) = delete;
  PathSink& operator=(const PathSink&) = delete;

  void write(std::string_view bytes) override {
    write_all(waits_, file_.get(), bytes, where_,
              [this](const char* data, std::size_t size) { return files_->write(file_.get(), data, size); });
  }

  void flush() override {
    // A report on a file must be on the disk when the program says it printed.
    if (regular_file_ && files_->flush(file_.get()) != 0) {
      const int error = errno;
      throw PrinterError(fault_for(error), describe(where_, error));
    }
  }

  void finish() override {
    flush();
    finished_ = true;
  }

 private:
  std::shared_ptr<FileSystem> files_;
  OpenFile file_;
  bool regular_file_;
  off_t length_before_;
  bool finished_ = false;
  std::string where_;
  DeviceWaits waits_;
};

// One run of the print command for one report: it reads the report on its
// standard input, in a process group of its own, so that it and everything
// it started can be ended together.
class CommandJob : public PrinterSink {
 public:
  // The wait status of exit code 127, as the shell gives for a command it
  // cannot start.
  static constexpr int kCannotWait = 127 << 8;

  // `errors` takes the command's standard error, -1 for none.
  CommandJob(pid_t child, int input, int errors, std::string where, DeviceWaits waits)
      : child_(child), input_(input), errors_(errors), where_(std::move(where)), waits_(std::move(waits)) {
    note_print_job_group(child_);
  }
  ~CommandJob() override {
    close_input();
    if (errors_ >= 0) ::close(errors_);
    // A job dropped before its report was finished prints nothing more.
    if (child_ > 0) end_group();
  }
  CommandJob(const CommandJob&) = delete;
  CommandJob& operator=(const CommandJob&) = delete;

  void write(std::string_view bytes) override {
    try {
      write_all(waits_, input_, bytes, where_,
                [this](const char* data, std::size_t size) { return ::write(input_, data, size); });
    } catch (const PrinterError& error) {
      if (error.kind() == PrinterFaultKind::kTimeout) {
        end_group();
        throw;
      }
      // A command that stopped reading has most likely ended (one that
      // cannot start ends at once): how it ended is the reason.
      close_input();
      const std::optional<int> status = wait_for_end(waits_.clock.get().monotonic_now() + waits_.timeout);
      if (status && !succeeded(*status))
        throw PrinterError(PrinterFaultKind::kFault, failure_reason(*status));
      throw;
    }
  }

  void flush() override {}

  void finish() override {
    close_input();
    const auto deadline = waits_.clock.get().monotonic_now() + waits_.timeout;
    const std::optional<int> status = wait_for_end(deadline);
    if (!status) {
      end_group();
      throw PrinterError(PrinterFaultKind::kTimeout, "did not finish in " + seconds(waits_.timeout));
    }
    if (succeeded(*status)) return;
    throw PrinterError(PrinterFaultKind::kFault, failure_reason(*status));
  }

 private:
  static bool succeeded(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

  // What the command said, then how it ended: "sh: 1: lp: not found (exit
  // status 127)".
  std::string failure_reason(int status) const {
    const std::string ending = WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                                 : "ended by signal " + std::to_string(WTERMSIG(status));
    const std::string said = last_error_line(errors_);
    return said.empty() ? ending : said + " (" + ending + ")";
  }

  void close_input() {
    if (input_ >= 0) ::close(input_);
    input_ = -1;
  }

  // The command's wait status once it has ended (and been reaped), empty
  // when the deadline came first.
  std::optional<int> wait_for_end(Deadline deadline) {
    if (child_ <= 0) return std::nullopt;
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, child_, 0));
    std::optional<int> ended;
    for (;;) {
      int status = 0;
      const pid_t reaped = ::waitpid(child_, &status, WNOHANG);
      if (reaped < 0 && errno == EINTR) continue;
      if (reaped != 0) {
        // One that cannot be waited for counts as a command that failed.
        ended = reaped > 0 ? status : kCannotWait;
        child_ = -1;
        note_print_job_group(0);
        break;
      }
      if (waits_.clock.get().monotonic_now() >= deadline) break;
      if (pidfd >= 0) {
        wait_until_ready(waits_, pidfd, POLLIN, deadline);
      } else {
        // Without pidfds (an old kernel) the end is looked for every 20 ms.
        const auto step = waits_.clock.get().monotonic_now() + std::chrono::milliseconds(20);
        wait_until_ready(waits_, -1, POLLIN, std::min(deadline, step));
      }
    }
    if (pidfd >= 0) ::close(pidfd);
    return ended;
  }

  // Ends the command and everything it started, and reaps it.
  void end_group() {
    if (child_ <= 0) return;
    ::kill(-child_, SIGKILL);
    while (::waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
    }
    child_ = -1;
    note_print_job_group(0);
  }

  pid_t child_;
  int input_;
  int errors_;
  std::string where_;
  DeviceWaits waits_;
};

// Opens the file or device and takes a file's exclusive lock, waiting as a
// printer busy with another job would: another program's report ends within
// its own waits, so one held past the timeout is a fault.
DurableFile::Locked open_for_report(FileSystem& files, const std::string& path, DeviceWaits waits) {
  // A missing device is not made as a file in /dev.
  const DurableFile::Way way{.access = O_WRONLY | O_APPEND,
                             .lock = FileLock::kExclusiveNoWait,
                             .lock_needed = true,
                             .make_missing = !path.starts_with("/dev/"),
                             .devices = true,
                             .mode = 0644};
  DurableFile file(files, path);
  const auto deadline = waits.clock.get().monotonic_now() + waits.timeout;
  for (;;) {
    auto opened = file.open_locked(way);
    if (auto* locked = std::get_if<DurableFile::Locked>(&opened)) return std::move(*locked);
    const FileOutcome& failed = std::get<FileOutcome>(opened);
    if (failed.status != FileOutcome::Status::kBusy)
      throw PrinterError(PrinterFaultKind::kUnavailable, path + ": " + failed.why);
    if (waits.clock.get().monotonic_now() >= deadline) {
      throw PrinterError(PrinterFaultKind::kTimeout, path + ": another program is printing to it");
    }
    const auto step = waits.clock.get().monotonic_now() + std::chrono::milliseconds(20);
    wait_until_ready(waits, -1, POLLIN, std::min(deadline, step));
  }
}

std::unique_ptr<PrinterSink> open_path(const std::shared_ptr<FileSystem>& access, const std::string& path,
                                       const DeviceWaits& waits,
                                       const std::vector<std::string>& protected_files) {
  FileSystem& files = *access;
  // A file is held for the whole report, so that another running copy's
  // report never comes between its bytes, and taking a failed one back out
  // (cutting the file to its length now) never cuts another's.
  DurableFile::Locked opened = open_for_report(files, path, waits);
  for (const auto& kept : protected_files) {
    struct stat info {};
    if (files.status(kept, &info) == 0 && same_file(info, opened.status)) {
      throw PrinterError(PrinterFaultKind::kUnavailable, path + ": is " + kept);
    }
  }
  const bool regular = S_ISREG(opened.status.st_mode);
  return std::make_unique<PathSink>(access, std::move(opened.file), regular, opened.status.st_size, path,
                                    waits);
}

std::unique_ptr<PrinterSink> open_command(const std::string& command, const DeviceWaits& waits) {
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
  // The command's output would land on the program's screen; what it says
  // on its standard error is kept in memory for the reason of a failure.
  const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  const int errors = ::memfd_create("print-command-errors", MFD_CLOEXEC);
  sigset_t none;
  sigemptyset(&none);
  const pid_t child = ::fork();
  if (child == 0) {
    ::setpgid(0, 0);
    if (::dup2(ends[0], STDIN_FILENO) < 0) ::_exit(127);
    if (quiet >= 0) ::dup2(quiet, STDOUT_FILENO);
    if (errors >= 0) {
      ::dup2(errors, STDERR_FILENO);
    } else if (quiet >= 0) {
      ::dup2(quiet, STDERR_FILENO);
    }
    // The program's own handlers go with exec; what it ignores or blocks
    // would stay, so the command starts with the defaults.
    for (const int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGXFSZ}) ::signal(sig, SIG_DFL);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execv("/bin/sh", argv.data());
    ::_exit(127);
  }
  const int error = errno;
  ::close(ends[0]);
  if (quiet >= 0) ::close(quiet);
  if (child < 0) {
    ::close(ends[1]);
    if (errors >= 0) ::close(errors);
    throw PrinterError(PrinterFaultKind::kUnavailable, describe(where, error));
  }
  // Also here, so the group exists before anything is sent to it.
  ::setpgid(child, child);
  ::fcntl(ends[1], F_SETFL, ::fcntl(ends[1], F_GETFL) | O_NONBLOCK);
  return std::make_unique<CommandJob>(child, ends[1], errors, where, waits);
}

}  // namespace

PrinterSinkFactory printer_sink_for(std::string_view setting, DeviceWaits waits,
                                    std::vector<std::string> protected_files, FileSystem* files) {
  std::string value(setting);
  if (!value.empty() && value.front() == '|') {
    return [command = value.substr(1), waits] { return open_command(command, waits); };
  }
  if (value.empty()) value = "FORKPRN";
  std::shared_ptr<FileSystem> access;
  if (files != nullptr) {
    access = std::shared_ptr<FileSystem>(std::shared_ptr<FileSystem>(), files);  // not owned
  } else {
    access = make_posix_file_system();
  }
  return [value, waits, protected_files, access] { return open_path(access, value, waits, protected_files); };
}

}  // namespace forkwise
