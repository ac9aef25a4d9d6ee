// The options every program of the system answers as Linux programs do:
// --help and --version. The programs take no other argument.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace forkwise {

struct ProgramHelp {
  std::string_view name;  // "forkwise"
  std::string_view text;  // what --help prints after the usage line
  // The usage line's choices: a program with an option of its own (which it
  // answers before asking here) names it too.
  std::string_view options = "--help | --version";
};

// What every program of the system prints for --version: "<name> <version>"
// on the first line, then the copyright and the licence.
std::string version_text(std::string_view name);

// Answers the program's arguments: none (empty: the program runs as ever),
// "--help" (the usage line and the help text on `out`, exit code 0),
// "--version" (the version text on `out`, 0), anything else (a usage
// line on `errors`, exit code 2). Returns the exit code when the program is
// to end at once.
std::optional<int> answer_command_line(int argc, const char* const* argv, const ProgramHelp& help,
                                       std::ostream& out, std::ostream& errors);

// The same on standard output and standard error, for a main.
std::optional<int> answer_command_line(int argc, const char* const* argv, const ProgramHelp& help);

}  // namespace forkwise
