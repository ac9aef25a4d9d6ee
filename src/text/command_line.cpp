/*
 * Sorts a program's arguments into two outcomes: an exit code to end with, or an empty result that
 * lets the program carry on. Each option counts only as the sole argument, and whatever else is
 * given ends in the error branch. The longer overload does the work on the caller's streams; the
 * shorter one binds it to the standard ones.
 */
#include "text/command_line.h"

#include <iostream>
#include <string_view>

namespace forkwise {

namespace {

void print_usage(std::ostream& stream, const ProgramHelp& help) {
  stream << "usage: " << help.name << " [" << help.options << "]\n";
}

}  // namespace

std::string version_text(std::string_view name) {
  std::string text(name);
  text += ' ';
  text += FORKWISE_VERSION;
  text +=
      "\n"
      "Copyright (c) 2026 The Forkwise developers\n"
      "Released under the MIT licence: free to use, copy, change and share, with no\n"
      "warranty. The USDA food data it ships is in the public domain.\n";
  return text;
}

std::optional<int> answer_command_line(int argc, const char* const* argv, const ProgramHelp& help,
                                       std::ostream& out, std::ostream& errors) {
  if (argc <= 1) return std::nullopt;
  const std::string_view option = argv[1];
  if (argc == 2 && option == "--help") {
    print_usage(out, help);
    out << help.text;
    return 0;
  }
  if (argc == 2 && option == "--version") {
    out << version_text(help.name);
    return 0;
  }
  // Either an argument no program takes, or one more after a known option.
  const bool known = option == "--help" || option == "--version";
  // A known option gets this far only when argc is above 2, so argv[2] exists: "--help x" names x.
  errors << help.name << ": unexpected argument '" << (known ? argv[2] : option) << "'\n";
  print_usage(errors, help);
  return 2;
}

std::optional<int> answer_command_line(int argc, const char* const* argv, const ProgramHelp& help) {
  return answer_command_line(argc, argv, help, std::cout, std::cerr);
}

}  // namespace forkwise
