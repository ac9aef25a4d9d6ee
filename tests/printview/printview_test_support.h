// Helpers shared by the printview tests.
#pragma once

#include <cstdio>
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
    const std::string_view digits =
        readable.substr(i + 1, close == std::string_view::npos ? 0 : close - i - 1);
    if (readable[i] == '<' && !digits.empty() &&
        digits.find_first_not_of("0123456789") == std::string_view::npos) {
      bytes += static_cast<char>(std::stoi(std::string(digits)));
      i = close;
    } else {
      bytes += readable[i];
    }
  }
  return bytes;
}

// A report stream the program prints, from the golden printer streams.
inline std::string report_stream(std::string_view report) {
  std::ifstream in(std::string(FORKWISE_GOLDEN_DIR) + "/reports_" + std::string(report) + ".prn",
                   std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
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
