// The plan's and the diary's files, kept with the same care as FORKBASE:
// lines are added whole, under the lock the other copies wait for, in one
// write flushed to disk; a change puts a whole new file in the place of the
// old one, kept as the backup. A failure leaves the file as it was and says
// why in a plain sentence.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/durable_file.h"
#include "platform/file_stamp.h"
#include "platform/file_system.h"

namespace forkwise {

struct [[nodiscard]] TextRead {
  enum class Status { kRead, kMissing, kFailed };
  Status status = Status::kFailed;
  std::string text;     // the whole file, when read
  std::string message;  // why not, when failed
};

// A file as it was read, kept open to read spans of it by their offsets:
// what was read, whatever has been written in its place since.
class TextSpans {
 public:
  TextSpans() = default;
  TextSpans(FileSystem& files, OpenFile file, std::uint64_t length)
      : files_(&files), file_(std::move(file)), length_(length) {}

  // Its length as read.
  std::uint64_t length() const { return length_; }
  // The bytes [offset, offset + size) of it as read, or none when they
  // cannot be read (or it is shorter now).
  std::optional<std::string> read(std::uint64_t offset, std::size_t size) const;
  std::optional<std::string> whole() const { return read(0, static_cast<std::size_t>(length_)); }
  // The state of the file it holds (fstat): 0, or -1 with errno.
  int status(struct stat* result) const;

 private:
  FileSystem* files_ = nullptr;
  OpenFile file_;
  std::uint64_t length_ = 0;
};

// A file read in pieces of whole lines (see TextFile::read_lines).
struct [[nodiscard]] TextLinesRead {
  TextRead::Status status = TextRead::Status::kFailed;
  TextSpans spans;      // empty for a missing file
  std::string message;  // why not, when failed
};

struct [[nodiscard]] TextWrite {
  bool ok = false;
  std::string message;  // why not; or a note when written with one
  // Not written because another program changed the file since it was read.
  bool changed_since_read = false;
};

class TextFile {
 public:
  // `path` in the current folder (or elsewhere, for tests), through the
  // given file system (the real one when null; it must outlive the file).
  explicit TextFile(std::string path, FileSystem* files = nullptr);

  // The whole file, under the shared lock. A missing file is kMissing and is
  // not made; anything but a regular file is an error.
  TextRead read();
  // The same, handed to `lines` in pieces of whole lines with their
  // offsets (see DurableFile::read_lines), never all in memory at once; the
  // file stays open to read spans of it.
  TextLinesRead read_lines(const DurableFile::LinesRead& lines, const DurableFile::LinesStart& start = {});

  // Adds whole lines at the end in one write, flushed, under the lock held
  // from finding the end until the lines are on disk. A last line without
  // its line end (a write a crash cut short) gets one first, so nothing new
  // runs into it. A missing file is made, with `first_line` at its top; a
  // link to a file that is not there is not followed to make one.
  TextWrite append(std::string_view lines, std::string_view first_line);

  // Puts `replacement` in the place of the file, if it still begins with
  // `loaded`; lines added behind that meanwhile are kept (unless `since`
  // says that nothing may have changed, as for a plan). The whole new file
  // is written beside the old one under a name nobody can guess, flushed,
  // and renamed over it, so the name holds the old file or the new one,
  // whole, at every moment; the old one is kept as path.BAK. A link stays a
  // link: the file it names is replaced. Nothing is written while another
  // copy holds the lock.
  TextWrite replace(std::string_view loaded, std::string_view replacement,
                    DurableFile::Since since = DurableFile::Since::kOnlyAppended);

  // Makes the file with `text`, whole, when there is none; a file that is
  // there is never replaced.
  TextWrite create(std::string_view text);

  // What the file is now, to tell whether it changed since it was read.
  FileStamp stamp() { return file_stamp(files_, path_); }
  // Clears away the temporary files copies that were killed left beside it.
  void remove_leftovers() { DurableFile(files_, path_).remove_leftovers(); }

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  FileSystem& file_system() { return files_; }

 private:
  std::string path_;
  std::string name_;
  std::shared_ptr<FileSystem> own_files_;
  FileSystem& files_;
};

}  // namespace forkwise
