/*
 * Runs each file operation through a DurableFile made for the path and turns its FileOutcome into
 * a status and a sentence to show. Reading keeps a missing file apart from a failed one, so
 * callers can treat it as a case of its own. read_lines also hands its open file to a TextSpans,
 * which goes on reading that same file by offset.
 */
#include "diary/text_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <utility>
#include <variant>

namespace forkwise {

namespace {

using Status = FileOutcome::Status;

// The sentence of a write that went through, with what it could not make sure of.
TextWrite written(const std::string& name, const FileOutcome& outcome) {
  if (outcome.note.empty()) return {true, {}};
  return {true, name + " was written, but " + outcome.note + "."};
}

// The reason in the diary's and the plan's own words where they have some.
std::string why(const FileOutcome& outcome) {
  if (outcome.status == Status::kMissing) return "it is not there";
  if (outcome.error == EISDIR) return "it is a folder, not a file";
  return outcome.why;
}

}  // namespace

// Members are initialised in the order the class declares them: name_ reads path_, and files_
// refers to what own_files_ has just made, so neither pair may be swapped there.
TextFile::TextFile(std::string path, FileSystem* files)
    : path_(std::move(path)),
      name_(base_name_of(path_)),
      own_files_(files != nullptr ? nullptr : make_posix_file_system()),
      files_(files != nullptr ? *files : *own_files_) {}

TextRead TextFile::read() {
  FileRead got = DurableFile(files_, path_).read();
  if (got.outcome.status == Status::kMissing) return {TextRead::Status::kMissing, {}, {}};
  if (!got.outcome.ok())
    return {TextRead::Status::kFailed, {}, name_ + " cannot be read: " + why(got.outcome) + "."};
  return {TextRead::Status::kRead, std::move(got.bytes), {}};
}

TextLinesRead TextFile::read_lines(const DurableFile::LinesRead& lines,
                                   const DurableFile::LinesStart& start) {
  OpenFile kept;
  std::uint64_t length = 0;
  const FileOutcome outcome = DurableFile(files_, path_).read_lines(lines, start, &kept, &length);
  if (outcome.status == Status::kMissing) return {TextRead::Status::kMissing, {}, {}};
  if (!outcome.ok()) return {TextRead::Status::kFailed, {}, name_ + " cannot be read: " + why(outcome) + "."};
  // The spans hold a plain pointer to the file system, which must therefore outlive them.
  return {TextRead::Status::kRead, TextSpans(files_, std::move(kept), length), {}};
}

std::optional<std::string> TextSpans::read(std::uint64_t offset, std::size_t size) const {
  // Comes before the check for a file, so whole() on the empty spans of a missing file gives an
  // empty string rather than none.
  if (size == 0) return std::string();
  if (files_ == nullptr || offset + size > length_) return std::nullopt;
  std::string bytes(size, '\0');
  std::size_t got = 0;
  while (got < size) {
    // A read may return fewer bytes than asked for, so the loop goes on from where the last one
    // ended.
    const ssize_t n =
        files_->read_at(file_.get(), bytes.data() + got, size - got, static_cast<off_t>(offset + got));
    if (n <= 0) return std::nullopt;  // an error, or cut shorter by another program
    got += static_cast<std::size_t>(n);
  }
  return bytes;
}

int TextSpans::status(struct stat* result) const {
  if (files_ == nullptr) {
    errno = EBADF;
    return -1;
  }
  return files_->status(file_.get(), result);
}

TextWrite TextFile::append(std::string_view lines, std::string_view first_line) {
  DurableFile file(files_, path_);
  const FileOutcome outcome = file.append(
      [&](DurableFile::Locked& locked) -> std::variant<AppendPlan, FileOutcome> {
        // Measured under the lock, so the end found here is still the end when the bytes are
        // written.
        const auto length = static_cast<std::uint64_t>(locked.status.st_size);
        AppendPlan plan{length, {}};
        if (length == 0) {
          // Nothing is put between this and `lines`, so `first_line` has to bring its own line
          // end.
          plan.bytes = first_line;
        } else {
          FileOutcome failed;
          // Reads just the last byte; the branch above keeps length - 1 from wrapping at 0. A file
          // ending in "a\nb" gets "\n" before the new lines.
          const std::optional<std::string> last = file.read_range(locked, length - 1, 1, &failed);
          if (!last) return failed;
          if (*last != "\n") plan.bytes = "\n";  // a line a crash cut short ends here
        }
        plan.bytes += lines;
        return plan;
      },
      true);
  if (!outcome.ok()) return {false, name_ + " was not written: " + why(outcome) + "."};
  return written(name_, outcome);
}

TextWrite TextFile::replace(std::string_view loaded, std::string_view replacement, DurableFile::Since since) {
  const FileOutcome outcome = DurableFile(files_, path_).replace(loaded, replacement, since);
  // A changed file gets a sentence like any other failure; the flag lets the caller tell it apart
  // without reading the text.
  if (!outcome.ok())
    return {false, name_ + " was not written: " + why(outcome) + ".", outcome.status == Status::kChanged};
  return written(name_, outcome);
}

TextWrite TextFile::create(std::string_view text) {
  const FileOutcome outcome = DurableFile(files_, path_).create(text);
  if (!outcome.ok()) return {false, name_ + " was not made: " + why(outcome) + "."};
  return written(name_, outcome);
}

}  // namespace forkwise
