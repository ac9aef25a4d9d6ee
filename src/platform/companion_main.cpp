/*
 * Settles the command line first, then runs the tool's start, and makes a platform only when that
 * start returns a dialogue.
 */
#include "platform/companion_main.h"

#include <iostream>

#include "platform/overloaded.h"

namespace forkwise {

int run_companion(int argc, const char* const* argv, const Companion& tool, std::ostream& out,
                  std::ostream& errors,
                  const std::function<Platform(std::vector<std::string>)>& make_platform) {
  std::string_view option;
  // The emptiness test comes first: without it an empty argument would equal an unset own_option
  // and never reach answer_command_line.
  if (!tool.own_option.empty() && argc == 2 && argv[1] == tool.own_option) {
    option = tool.own_option;
  } else if (const auto done = answer_command_line(argc, argv, tool.help, out, errors)) {
    return *done;
  }
  // The start is an argument of the visit, so it has finished before one of these handlers is
  // picked by its result.
  return std::visit(Overloaded{
                        [&](const ToolFault& fault) {
                          errors << tool.help.name << ": " << fault.message << '\n';
                          return 1;
                        },
                        [](const Exit& exit) { return exit.code; },
                        [&](const ProgramBody& body) {
                          // The platform is a local of this handler, so it lasts until
                          // run_in_terminal has returned.
                          Platform platform = make_platform(tool.protected_files);
                          return run_in_terminal(platform, body);
                        },
                    },
                    tool.start(option));
}

int run_companion(int argc, const char* const* argv, const Companion& tool) {
  return run_companion(argc, argv, tool, std::cout, std::cerr, [&](std::vector<std::string> protected_files) {
    return real_platform(std::string(tool.help.name), std::move(protected_files));
  });
}

}  // namespace forkwise
