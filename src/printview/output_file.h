// The file a document is written to.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace forkwise {

class OutputFile {
 public:
  // Opens `target` for writing. A target ending in '/', or naming a folder,
  // is a folder (made when missing) that gets the next free report-N.pdf,
  // created so that two jobs at the same time never take the same name; any
  // other target is a file, created or emptied. Null, with `error` set, when
  // it cannot be opened.
  static std::unique_ptr<OutputFile> open(const std::string& target, std::string& error);

  // `made`: the file was created by open(), not there before.
  OutputFile(int fd, std::string path, bool made) : fd_(fd), path_(std::move(path)), made_(made) {}
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  const std::string& path() const { return path_; }
  // False, with error() set, when the bytes could not all be written.
  bool write(std::string_view bytes);
  // Closes the file; false, with error() set, when that fails.
  bool close();
  // Closes the file and removes it if open() made it: what it holds is not
  // a whole document. A target that was there before is never removed.
  void discard();
  const std::string& error() const { return error_; }

 private:
  int fd_;
  std::string path_;
  bool made_;
  std::string error_;
};

// The name the n-th report gets in a folder.
std::string report_file_name(int n);

}  // namespace forkwise
