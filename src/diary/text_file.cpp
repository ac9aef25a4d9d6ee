#include "diary/text_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "fooddb/posix_file.h"

namespace forkwise {

namespace {

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A name beside the file that nobody can guess before it is made.
std::string unpredictable_name(const std::string& path) {
  std::random_device random;
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string name = path + ".new-";
  for (int i = 0; i < 12; ++i) name += kDigits[random() % 16];
  return name;
}

}  // namespace

TextFile::TextFile(std::string path, FileCalls* calls) : path_(std::move(path)), calls_(calls) {
  const std::size_t slash = path_.find_last_of('/');
  name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

TextRead TextFile::read() const {
  struct stat status {};
  if (::lstat(path_.c_str(), &status) != 0 && errno == ENOENT) return {TextRead::Status::kMissing, {}, {}};
  if (::stat(path_.c_str(), &status) != 0 && errno == ENOENT)
    return {TextRead::Status::kFailed, {}, name_ + " is a link to a file that is not there."};
  std::string error;
  const auto contents = make_whole_food_file(path_)->read(UINT64_MAX, &error);
  if (!contents) return {TextRead::Status::kFailed, {}, error};
  return {TextRead::Status::kRead, contents->bytes, {}};
}

TextWrite TextFile::append(std::string_view lines, std::string_view first_line) {
  const auto failed = [this](const std::string& why) {
    return TextWrite{false, name_ + " was not written: " + why + "."};
  };
  Descriptor fd;
  bool made = false;
  for (int attempt = 0;; ++attempt) {
    if (attempt == kReopenAttempts) return failed("it keeps being replaced");
    // Made only where no name stands: O_EXCL never follows a link.
    fd = Descriptor(restarting(
        [&] { return calls().open(path_, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NONBLOCK, 0666); }));
    made = fd.valid();
    if (!fd.valid() && errno == EEXIST)
      fd = Descriptor(restarting([&] { return calls().open(path_, O_RDWR | O_CLOEXEC | O_NONBLOCK, 0); }));
    if (!fd.valid()) {
      if (errno == ENOENT) return failed("it is a link to a file that is not there");
      if (errno == EISDIR) return failed("it is a folder, not a file");
      return failed(reason(errno));
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) return failed(reason(errno));
    if (!S_ISREG(status.st_mode)) return failed("it is not a regular file");
    // Held from finding the end until the lines are on disk, so two copies
    // never write into the same place.
    if (restarting([&] { return ::flock(fd.get(), LOCK_EX); }) != 0) return failed(reason(errno));
    if (still_named_by(fd.get(), path_)) break;
  }
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) return failed(reason(errno));
  const off_t original = status.st_size;

  std::string bytes;
  if (original == 0) {
    bytes = first_line;
  } else {
    char last = '\n';
    if (restarting([&] { return ::pread(fd.get(), &last, 1, original - 1); }) != 1)
      return failed(reason(errno));
    if (last != '\n') bytes = "\n";
  }
  bytes += lines;

  // One write at the end; anything short of the whole is cut off again, and
  // a file made for it goes again (a copy waiting for the lock sees that it
  // no longer has the name, and makes its own).
  const auto undo = [&](const std::string& why) {
    if (made && original == 0) {
      calls().unlink(path_);
    } else if (restarting([&] { return ::ftruncate(fd.get(), original); }) == 0) {
      ::fsync(fd.get());
    }
    return failed(why);
  };
  if (::lseek(fd.get(), original, SEEK_SET) < 0) return failed(reason(errno));
  const ssize_t written = restarting([&] { return calls().write(fd.get(), bytes.data(), bytes.size()); });
  if (written < 0) return undo(reason(errno));
  if (static_cast<std::size_t>(written) != bytes.size())
    return undo("only " + std::to_string(written) + " of " + std::to_string(bytes.size()) +
                " bytes reached the disk");
  if (calls().fsync(fd.get()) != 0) return undo(reason(errno));
  return {true, {}};
}

TextWrite TextFile::replace(std::string_view loaded, std::string_view replacement) {
  const ReplaceResult result = make_whole_food_file(path_, &calls())->replace(loaded, replacement);
  return {result.status == ReplaceResult::Status::kWritten, result.message};
}

TextWrite TextFile::create(std::string_view text) {
  const auto failed = [this](const std::string& why) {
    return TextWrite{false, name_ + " was not made: " + why + "."};
  };
  const std::string part = unpredictable_name(path_);
  const Descriptor fd(
      restarting([&] { return calls().open(part, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); }));
  if (!fd.valid()) return failed(reason(errno));
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n =
        restarting([&] { return calls().write(fd.get(), text.data() + done, text.size() - done); });
    if (n <= 0) {
      const int why = n < 0 ? errno : ENOSPC;
      calls().unlink(part);
      return failed(reason(why));
    }
    done += static_cast<std::size_t>(n);
  }
  if (calls().fsync(fd.get()) != 0) {
    const int why = errno;
    calls().unlink(part);
    return failed(reason(why));
  }
  // The name is given only if it is still free: a file made meanwhile stays.
  const int linked = calls().link(part, path_);
  const int why = errno;
  calls().unlink(part);
  if (linked != 0) return failed(why == EEXIST ? "there is one already" : reason(why));
  const Descriptor folder(
      restarting([&] { return ::open(folder_of(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
  if (folder.valid()) calls().fsync(folder.get());
  return {true, {}};
}

}  // namespace forkwise
