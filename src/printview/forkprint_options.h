// The command line of forkprint.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "printview/paper.h"

namespace forkwise {

inline constexpr std::string_view kForkprintUsage =
    "usage: forkprint [--paper letter|a4] [-o OUT.pdf|FOLDER/] [--png PREFIX]\n"
    "                 [--text] [--new] [FILE|-]";

inline constexpr std::string_view kStandardInput = "-";

struct ForkprintOptions {
  enum class Request { kRender, kHelp, kVersion };
  Request request = Request::kRender;
  Paper paper = kLetter;
  std::string input = "FORKPRN";   // kStandardInput: read standard input
  std::optional<std::string> pdf;  // where the PDF goes: a file, or a folder ending in '/'
  std::optional<std::string> png_prefix;
  bool text = false;
  // Only the reports added to FILE since the last --new, which FILE.printed
  // remembers.
  bool only_new = false;
};

struct ParsedArguments {
  ForkprintOptions options;
  std::string error;  // not empty: the arguments are wrong, and this says how
};

// Reads the arguments after the program name. Without -o the PDF goes beside
// the input as FILE.pdf, unless --text is given or the input is standard input.
ParsedArguments parse_forkprint_arguments(const std::vector<std::string>& arguments);

}  // namespace forkwise
