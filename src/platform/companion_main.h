// The one runner of the companion tools' mains: the command line, what a
// tool reads before the terminal is taken (so a fault is said on the
// shell's screen), then its dialogue on the terminal.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/platform.h"
#include "platform/program.h"
#include "text/command_line.h"

namespace forkwise {

// Said as "<tool>: <message>" on standard error; the tool ends with exit code 1.
struct ToolFault {
  std::string message;
};

// How a tool goes on after its start: a fault, an exit code when its work is
// done without the screen, or its dialogue on the terminal.
using ToolStart = std::variant<ToolFault, Exit, ProgramBody>;

struct Companion {
  ProgramHelp help;
  // An option the tool answers itself (as the only argument), or empty.
  std::string_view own_option;
  // The files the printer must never write into.
  std::vector<std::string> protected_files;
  // Reads what the tool works on; given `own_option` when that was the
  // argument, else an empty option.
  std::function<ToolStart(std::string_view option)> start;
};

// The exit code for main. The terminal and the printer are the real ones.
int run_companion(int argc, const char* const* argv, const Companion& tool);

// The same with the streams and the platform given, for tests.
int run_companion(int argc, const char* const* argv, const Companion& tool, std::ostream& out,
                  std::ostream& errors,
                  const std::function<Platform(std::vector<std::string>)>& make_platform);

}  // namespace forkwise
