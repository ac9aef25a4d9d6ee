// The file a document is written to, whole or not at all.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/durable_file.h"
#include "platform/file_system.h"

namespace forkwise {

class OutputFile {
 public:
  // Opens `target` for writing. A target ending in '/', or naming a folder,
  // is a folder (made when missing) that gets the next free report-N.pdf,
  // taken by creating it, so that two jobs at the same time never take the
  // same name. The bytes go to a temporary file beside the target (beside
  // the file a link names, for a link), created afresh under a name nobody
  // can guess, and take the target's place only at commit(): until then the
  // target is as it was. A target that is no regular file (a device such as
  // /dev/full, a pipe) is written to itself, and so is a file that may be
  // written in a folder that may not. A link is followed only as the
  // protected-links rule allows. Null, with `error` set, when it cannot be
  // opened.
  // Every call on the file goes through `files`.
  static std::unique_ptr<OutputFile> open(FileSystem& files, const std::string& target, std::string& error);

  ~OutputFile();  // discards what is not committed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // The name the document gets.
  const std::string& path() const { return path_; }
  // False, with error() set, when the bytes could not all be written; every
  // later call fails too.
  bool write(std::string_view bytes);
  // Makes the bytes written the target's: written out, flushed to the disk,
  // closed and put in place. False, with error() set, when any of it fails;
  // the target is then as it was.
  bool commit();
  // Drops what was written: the temporary file and a report name taken in a
  // folder are removed. What the target named before is never removed.
  void discard();
  const std::string& error() const { return error_; }
  // After a commit: what could not be made sure of ("its folder could not
  // be flushed: ..."), else empty.
  const std::string& note() const { return note_; }

  // Writes to `fresh`, which takes the place of the target at commit(), or
  // (without one) to `in_place`, open on the target itself. `made`: open()
  // created the target `path` to take its name.
  OutputFile(FileSystem& files, std::unique_ptr<NewFile> fresh, OpenFile in_place, std::string path,
             bool made);

 private:
  bool flush();
  bool write_all(std::string_view bytes);
  bool fail(int error);
  bool fail(const FileOutcome& outcome);

  FileSystem& files_;
  std::unique_ptr<NewFile> fresh_;
  OpenFile in_place_;
  std::string path_;
  bool made_;
  std::string buffer_;
  std::string note_;
  std::string error_;
  bool done_ = false;
};

// The name the n-th report gets in a folder.
std::string report_file_name(int n);

}  // namespace forkwise
