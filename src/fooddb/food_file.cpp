#include "fooddb/food_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <utility>
#include <variant>

#include "fooddb/food_record.h"
#include "fooddb/food_table.h"
#include "platform/durable_file.h"

namespace forkwise {

namespace {

using Status = ReplaceResult::Status;

// The system's words for an error number, for the messages on the screen.
std::string reason(int error_number) { return std::strerror(error_number); }

// How many records of the file have each name (as stored, 15 characters).
std::map<std::string_view, int> name_counts(std::string_view bytes) {
  std::map<std::string_view, int> counts;
  for (std::size_t at = 0; at + kNameWidth <= bytes.size(); at += kRecordSize)
    ++counts[bytes.substr(at, kNameWidth)];
  return counts;
}

// A name that `after` gives two foods or more and `before` fewer of them
// (trailing blanks cut), if there is one. Names the file held twice already
// are no reason to refuse a rewrite.
std::optional<std::string> name_made_twice(std::string_view before, std::string_view after) {
  const auto counts_before = name_counts(before);
  for (const auto& [name, count] : name_counts(after)) {
    if (count < 2) continue;
    const auto was = counts_before.find(name);
    if (was != counts_before.end() && was->second >= count) continue;
    return std::string(name.substr(0, name.find_last_not_of(' ') + 1));
  }
  return std::nullopt;
}

// No file there, or a link to none.
bool is_gone(const FileOutcome& outcome) {
  return outcome.status == FileOutcome::Status::kMissing || outcome.error == ENOENT;
}

class PosixFoodFile : public FoodFile {
 public:
  PosixFoodFile(std::string path, std::string shipped, FileSystem* files)
      : path_(std::move(path)),
        shipped_(std::move(shipped)),
        own_files_(files != nullptr ? nullptr : make_posix_file_system()),
        files_(files != nullptr ? *files : *own_files_),
        name_(base_name_of(path_)) {}

  std::optional<FoodFileContents> read(std::uint64_t max_bytes, std::string* error) override {
    FoodFileOrigin origin = FoodFileOrigin::kFound;
    struct stat status {};
    if (files_.status(path_, &status) != 0) {
      if (errno != ENOENT) return cannot_open(std::strerror(errno), error);
      const std::optional<FoodFileOrigin> made = make_missing(error);
      if (!made) return std::nullopt;
      origin = *made;
    } else {
      // What copies that were killed in a rewrite left goes at the start.
      DurableFile(files_, path_).remove_leftovers();
    }
    auto contents = read_file(max_bytes, error, WhenMissing::kGone);
    if (contents) contents->origin = origin;
    return contents;
  }

  std::optional<FoodFileContents> read_existing(std::uint64_t max_bytes, std::string* error,
                                                WhenMissing missing) override {
    // A companion tool's start clears away what killed copies left.
    if (missing == WhenMissing::kCannotOpen) DurableFile(files_, path_).remove_leftovers();
    return read_file(max_bytes, error, missing);
  }

  std::optional<std::uint64_t> length(std::string* error) override {
    const auto contents = read_file(0, error, WhenMissing::kGone);
    if (!contents) return std::nullopt;
    return contents->length;
  }

  FoodFileResult append_record(std::string_view record) override {
    if (record.size() != static_cast<std::size_t>(kRecordSize)) {
      return {false, name_ + " cannot be written: the record is not " + std::to_string(kRecordSize) +
                         " characters long."};
    }
    DurableFile file(files_, path_);
    bool name_taken = false;
    const FileOutcome outcome = file.append(
        [&](DurableFile::Locked& locked) -> std::variant<AppendPlan, FileOutcome> {
          const auto original = static_cast<std::uint64_t>(locked.status.st_size);
          // The record goes where the load's count puts the next one: the
          // length in records plus one, to the nearest whole number. A last
          // fragment of less than half a record (which the load does not
          // count) is written over; a larger one (which the load reads as a
          // record filled up with blanks) is filled up with blanks here too,
          // in the same write.
          const std::uint64_t at =
              (next_record_number(original) - 1) * static_cast<std::uint64_t>(kRecordSize);
          AppendPlan plan{std::min(at, original), {}};
          if (at > original) plan.bytes.assign(static_cast<std::size_t>(at - original), ' ');
          plan.bytes.append(record);
          // The name was checked when it was typed; another program may
          // have written a food of that name since.
          FileOutcome failed;
          const std::optional<std::string> foods = file.read_range(locked, 0, plan.from, &failed);
          if (!foods) return failed;
          if (foods->size() != plan.from)
            return FileOutcome{FileOutcome::Status::kFailed, EIO, reason(EIO), {}};
          if (has_food_named(*foods, record.substr(0, kNameWidth))) {
            name_taken = true;
            return FileOutcome{FileOutcome::Status::kRefused, 0, {}, {}};
          }
          return plan;
        },
        false);
    if (name_taken) return {false, name_ + " already holds a food of that name: nothing is written.", true};
    if (is_gone(outcome)) return {false, gone()};
    if (!outcome.ok()) return {false, name_ + " cannot be written: " + outcome.why + "."};
    return {true, {}};
  }

  ReplaceResult replace(std::string_view loaded, std::string_view replacement) override {
    ReplaceResult result;
    const FileOutcome outcome =
        DurableFile(files_, path_)
            .replace(
                loaded, replacement, DurableFile::Since::kOnlyAppended,
                [](std::string_view current, std::string_view whole) -> std::optional<std::string> {
                  // A food renamed to the name of one appended meanwhile.
                  if (const std::optional<std::string> twice = name_made_twice(current, whole))
                    return "two foods would be named " + *twice;
                  return std::nullopt;
                },
                &result.written, kBackupSuffix);
    using Outcome = FileOutcome::Status;
    switch (outcome.status) {
      case Outcome::kDone: result.status = Status::kWritten; break;
      case Outcome::kBusy: result.status = Status::kBusy; break;
      case Outcome::kChanged: result.status = Status::kChanged; break;
      case Outcome::kRefused: result.status = Status::kNameTaken; break;
      default: result.status = Status::kFailed; break;
    }
    if (!outcome.ok()) {
      result.message = name_ + " was not written: " + outcome.why + ".";
    } else if (!outcome.note.empty()) {
      result.message = name_ + " was written, but " + outcome.note + ".";
    }
    return result;
  }

 private:
  // At most `max_bytes` from the start of the file, under a shared lock, so
  // a load never sees a record that another copy of the program is writing
  // at this moment; where locks are not supported it goes on without one.
  std::optional<FoodFileContents> read_file(std::uint64_t max_bytes, std::string* error,
                                            WhenMissing missing) {
    FileRead got = DurableFile(files_, path_).read(max_bytes);
    if (!got.outcome.ok()) {
      if (error) {
        if (is_gone(got.outcome) && missing == WhenMissing::kGone) {
          *error = gone();
        } else if (is_gone(got.outcome) && !is_link()) {
          // A folder never started in: say what makes its FORKBASE.
          *error =
              name_ + " is not in this folder: start forkwise here once, which puts the shipped foods in it.";
        } else {
          *error = name_ + " cannot be opened: " + got.outcome.why + ".";
        }
      }
      return std::nullopt;
    }
    return FoodFileContents{got.length, std::move(got.bytes), FoodFileOrigin::kFound};
  }

  // Makes the missing file, as a copy of the shipped database when there is
  // one, else empty; what it became, or empty (with an error text) when it
  // cannot be made. A file that has appeared meanwhile (another copy of the
  // program starting) is left as it is and counts as found. It is written
  // whole under a name of its own first, so that no copy starting at the
  // same moment ever sees half the database.
  std::optional<FoodFileOrigin> make_missing(std::string* error) {
    std::string unreadable;
    const std::optional<std::string> shipped = read_shipped(unreadable);
    // A shipped database that is there but cannot be read is no reason to
    // make an empty FORKBASE for good: nothing is made, and the next start
    // tries again.
    if (!unreadable.empty()) return cannot_open(unreadable, error);
    const bool copy = shipped && !shipped->empty();
    const FileOutcome made = DurableFile(files_, path_).create(copy ? *shipped : std::string_view());
    if (made.status == FileOutcome::Status::kExists) return FoodFileOrigin::kFound;
    if (!made.ok()) return cannot_open(made.why, error);
    // A folder that could not be flushed (made.note) costs nothing here: a
    // copy a crash takes back is made again at the next start.
    return copy ? FoodFileOrigin::kCopiedShipped : FoodFileOrigin::kCreatedEmpty;
  }

  // The shipped database's bytes; empty when there is none (no path, no
  // such file or no way to it, not a regular file), or when it is there but
  // cannot be read, and then `unreadable` says why.
  std::optional<std::string> read_shipped(std::string& unreadable) {
    unreadable.clear();
    if (shipped_.empty()) return std::nullopt;
    FileRead got = DurableFile(files_, shipped_).read();
    if (got.outcome.ok()) return std::move(got.bytes);
    const int why = got.outcome.error;
    const bool none = got.outcome.status == FileOutcome::Status::kMissing || why == 0 || why == ENOENT ||
                      why == ENOTDIR || why == EACCES || why == EPERM || why == ELOOP || why == ENAMETOOLONG;
    if (!none) unreadable = got.outcome.why;
    return std::nullopt;
  }

  bool is_link() {
    struct stat status {};
    return files_.link_status(path_, &status) == 0 && S_ISLNK(status.st_mode);
  }

  std::string gone() {
    // A link whose file is missing is there as a name, so say what it is.
    if (is_link()) {
      return name_ + " is a link to a file that is not there: nothing is read or written.";
    }
    return name_ + " is not there any more: nothing is written to it.";
  }

  std::nullopt_t cannot_open(const std::string& why, std::string* error) const {
    if (error) *error = name_ + " cannot be opened: " + why + ".";
    return std::nullopt;
  }

  std::string path_;
  std::string shipped_;
  std::unique_ptr<FileSystem> own_files_;
  FileSystem& files_;
  std::string name_;
};

}  // namespace

std::unique_ptr<FoodFile> make_food_file(std::string path, std::string shipped, FileSystem* files) {
  return std::make_unique<PosixFoodFile>(std::move(path), std::move(shipped), files);
}

}  // namespace forkwise
