// Helpers shared by the printview tests.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace forkwise::testing {

// Printer bytes written readably: "<n>" is the byte n, anything else stands
// for itself. "<27>D<5><0><9>A" is ESC D 5 NUL, HT, A.
inline std::string printer_bytes(std::string_view readable) {
  std::string bytes;
  for (std::size_t i = 0; i < readable.size(); ++i) {
    const std::size_t close = readable.find('>', i);
    if (readable[i] == '<' && close != std::string_view::npos && close > i + 1) {
      bytes += static_cast<char>(std::stoi(std::string(readable.substr(i + 1, close - i - 1))));
      i = close;
    } else {
      bytes += readable[i];
    }
  }
  return bytes;
}

// A fresh folder under the system's temporary folder, removed at the end.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "forkprint-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string operator/(std::string_view name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void write_file(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A report stream the program prints, from the golden printer streams.
inline std::string report_stream(std::string_view report) {
  return read_file(std::string(FORKWISE_GOLDEN_DIR) + "/reports_" + std::string(report) + ".prn");
}

// What a shell command writes on its standard output.
inline std::string command_output(const std::string& command) {
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    ::pclose(pipe);
  }
  return output;
}

}  // namespace forkwise::testing
