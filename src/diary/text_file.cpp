#include "diary/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/new_file.h"
#include "platform/same_file.h"

namespace forkwise {

namespace {

// How often a file replaced while we waited for its lock is opened again.
constexpr int kReopenAttempts = 10;

std::string reason(int error_number) { return std::strerror(error_number); }

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a path names, following links; the path itself when it is no
// link (or the link cannot be followed, which a later step then reports).
std::string linked_file(FileSystem& files, const std::string& path) {
  struct stat status {};
  if (files.link_status(path, &status) != 0 || !S_ISLNK(status.st_mode)) return path;
  std::error_code error;
  const std::filesystem::path target = std::filesystem::canonical(path, error);
  return error ? path : target.string();
}

// Writes all of `bytes`; the reason when not all reached the file.
std::string write_all(FileSystem& files, int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = files.write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) return reason(errno);
    if (n == 0 || static_cast<std::size_t>(n) < bytes.size() - done) {
      return "only " + std::to_string(done + static_cast<std::size_t>(n)) + " of " +
             std::to_string(bytes.size()) + " bytes reached the disk";
    }
    done += static_cast<std::size_t>(n);
  }
  return {};
}

}  // namespace

TextFile::TextFile(std::string path, FileSystem* files)
    : path_(std::move(path)),
      own_files_(files != nullptr ? nullptr : make_posix_file_system()),
      files_(files != nullptr ? *files : *own_files_) {
  const std::size_t slash = path_.find_last_of('/');
  name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

OpenFile TextFile::open_locked(int access, bool make_missing, FileLock lock, bool& made, std::string& why) {
  made = false;
  // A file made here that cannot be used goes again.
  const auto give_up = [&](std::string reason_text) {
    if (made) files_.remove(path_);
    made = false;
    why = std::move(reason_text);
    return OpenFile();
  };
  for (int attempt = 0; attempt < kReopenAttempts; ++attempt) {
    // O_NONBLOCK keeps a FIFO of that name from hanging the program.
    OpenFile file;
    if (make_missing) {
      file = create_new_file(files_, path_, access | O_NONBLOCK, 0666);
      made = file.valid();
      if (!file.valid() && errno != EEXIST) {
        why = reason(errno);
        return {};
      }
    }
    if (!file.valid()) file = OpenFile(files_, files_.open(path_, access | O_CLOEXEC | O_NONBLOCK, 0));
    if (!file.valid()) {
      why = errno == ENOENT   ? make_missing ? "it is a link to a file that is not there" : "it is not there"
            : errno == EISDIR ? "it is a folder, not a file"
                              : reason(errno);
      return {};
    }
    struct stat opened {};
    if (files_.status(file.get(), &opened) != 0) return give_up(reason(errno));
    if (!S_ISREG(opened.st_mode)) return give_up("it is not a regular file");
    // Held from finding the end until the lines are on disk, so two copies
    // never write into the same place.
    if (files_.lock(file.get(), lock) != 0)
      return give_up(errno == EWOULDBLOCK ? "another program is using it; try again soon" : reason(errno));
    // A copy that waited while another put a new file in the place of this
    // one lets the old one go and opens the new.
    struct stat named {};
    if (files_.status(path_, &named) == 0 && same_file(opened, named)) return file;
    made = false;
  }
  why = "it keeps being replaced";
  return {};
}

TextRead TextFile::read() {
  struct stat status {};
  if (files_.link_status(path_, &status) != 0 && errno == ENOENT) return {TextRead::Status::kMissing, {}, {}};
  const auto failed = [this](const std::string& why) {
    return TextRead{TextRead::Status::kFailed, {}, name_ + " cannot be read: " + why + "."};
  };
  const OpenFile file(files_, files_.open(path_, O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0));
  if (!file.valid())
    return failed(errno == ENOENT ? "it is a link to a file that is not there" : reason(errno));
  if (files_.status(file.get(), &status) != 0) return failed(reason(errno));
  if (!S_ISREG(status.st_mode)) return failed("it is not a regular file");
  // A reader never sees the half of a line another copy is adding.
  files_.lock(file.get(), FileLock::kShared);
  if (files_.status(file.get(), &status) != 0) return failed(reason(errno));
  std::string text(static_cast<std::size_t>(status.st_size), '\0');
  std::size_t got = 0;
  while (got < text.size()) {
    const ssize_t n =
        files_.read_at(file.get(), text.data() + got, text.size() - got, static_cast<off_t>(got));
    if (n < 0) return failed(reason(errno));
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  text.resize(got);
  return {TextRead::Status::kRead, std::move(text), {}};
}

TextWrite TextFile::append(std::string_view lines, std::string_view first_line) {
  const auto failed = [this](const std::string& why) {
    return TextWrite{false, name_ + " was not written: " + why + "."};
  };
  bool made = false;
  std::string why;
  OpenFile file = open_locked(O_RDWR, true, FileLock::kExclusive, made, why);
  if (!file.valid()) return failed(why);
  const auto give_up = [&](const std::string& reason_text) {
    if (made) files_.remove(path_);
    return failed(reason_text);
  };
  struct stat status {};
  if (files_.status(file.get(), &status) != 0) return give_up(reason(errno));
  const off_t original = status.st_size;

  std::string bytes;
  if (original == 0) {
    bytes = first_line;
  } else {
    char last = '\n';
    if (files_.read_at(file.get(), &last, 1, original - 1) != 1) return give_up(reason(errno));
    if (last != '\n') bytes = "\n";  // a line a crash cut short ends here
  }
  bytes += lines;

  // One write at the end; anything short of the whole is cut off again, and
  // a file made for it goes again (a copy waiting for the lock sees that it
  // no longer has the name, and makes its own).
  const auto undo = [&](const std::string& reason_text) {
    if (!made && files_.truncate(file.get(), original) == 0) files_.flush(file.get());
    return give_up(reason_text);
  };
  const ssize_t written = files_.write_at(file.get(), bytes.data(), bytes.size(), original);
  if (written < 0) return undo(reason(errno));
  if (static_cast<std::size_t>(written) != bytes.size()) {
    return undo("only " + std::to_string(written) + " of " + std::to_string(bytes.size()) +
                " bytes reached the disk");
  }
  if (files_.flush(file.get()) != 0) return undo(reason(errno));
  if (made) {
    // The new name itself must survive a crash too.
    const OpenFile folder(files_, files_.open(folder_of(path_), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (folder.valid()) files_.sync(folder.get());
  }
  return {true, {}};
}

TextWrite TextFile::replace(std::string_view loaded, std::string_view replacement) {
  const auto failed = [this](const std::string& why) {
    return TextWrite{false, name_ + " was not written: " + why + "."};
  };
  bool made = false;
  std::string why;
  // Never waits: a copy that holds the lock may hold it for long.
  OpenFile file = open_locked(O_RDWR, false, FileLock::kExclusiveNoWait, made, why);
  if (!file.valid()) return failed(why);
  struct stat status {};
  if (files_.status(file.get(), &status) != 0) return failed(reason(errno));
  std::string current(static_cast<std::size_t>(status.st_size), '\0');
  if (!current.empty() &&
      files_.read_at(file.get(), current.data(), current.size(), 0) != static_cast<ssize_t>(current.size()))
    return failed(reason(errno));
  if (std::string_view(current).substr(0, loaded.size()) != loaded)
    return failed("another program changed it since it was read");
  std::string whole(replacement);
  whole.append(current, loaded.size());

  const std::string target = linked_file(files_, path_);
  UnforeseenFile fresh_file = create_unforeseen_file(files_, target + ".new", 0600);
  const std::string& part = fresh_file.path;
  const std::string backup = target + ".BAK";
  {
    OpenFile& fresh = fresh_file.file;
    if (!fresh.valid()) return failed(reason(errno));
    std::string fault = write_all(files_, fresh.get(), whole);
    if (fault.empty() && files_.set_mode(fresh.get(), status.st_mode & 07777) != 0) fault = reason(errno);
    if (fault.empty() && files_.sync(fresh.get()) != 0) fault = reason(errno);
    if (fault.empty() && fresh.close() != 0) fault = reason(errno);
    if (!fault.empty()) {
      files_.remove(part);
      return failed(fault);
    }
  }
  // The old file stays whole under the backup's name, and the file's name
  // holds a whole file at every moment: the old one until the rename.
  const auto drop = [&](int error_number) {
    files_.remove(part);
    return failed(reason(error_number));
  };
  if (files_.remove(backup) != 0 && errno != ENOENT) return drop(errno);
  if (files_.link(target, backup) != 0) return drop(errno);
  if (files_.rename(part, target) != 0) return drop(errno);
  const OpenFile folder(files_, files_.open(folder_of(target), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
  if (!folder.valid() || files_.sync(folder.get()) != 0)
    return {true, name_ + " was written, but its folder could not be flushed: " + reason(errno) + "."};
  return {true, {}};
}

TextWrite TextFile::create(std::string_view text) {
  const auto failed = [this](const std::string& why) {
    return TextWrite{false, name_ + " was not made: " + why + "."};
  };
  UnforeseenFile fresh_file = create_unforeseen_file(files_, path_ + ".new", 0666);
  const std::string& part = fresh_file.path;
  {
    OpenFile& fresh = fresh_file.file;
    if (!fresh.valid()) return failed(reason(errno));
    std::string fault = write_all(files_, fresh.get(), text);
    if (fault.empty() && files_.sync(fresh.get()) != 0) fault = reason(errno);
    if (fault.empty() && fresh.close() != 0) fault = reason(errno);
    if (!fault.empty()) {
      files_.remove(part);
      return failed(fault);
    }
  }
  // The name is given only if it is still free: a file made meanwhile stays.
  const int linked = files_.link(part, path_);
  const int link_error = errno;
  files_.remove(part);
  if (linked != 0) return failed(link_error == EEXIST ? "there is one already" : reason(link_error));
  const OpenFile folder(files_, files_.open(folder_of(path_), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
  if (folder.valid()) files_.sync(folder.get());
  return {true, {}};
}

}  // namespace forkwise
