/*
 * Reads the arguments in one pass from left to right, stopping at the first error or at a help or
 * version request, then settles what depends on several options together.
 */
#include "printview/forkprint_options.h"

namespace forkwise {

ParsedArguments parse_forkprint_arguments(const std::vector<std::string>& arguments) {
  ParsedArguments parsed;
  ForkprintOptions& options = parsed.options;
  // Kept apart from options.input, whose default name would otherwise look like a first input
  // already given.
  std::optional<std::string> input;
  bool options_ended = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Takes the next argument whatever it looks like and moves i past it: "-o --text" names a PDF
    // "--text" and turns no text on.
    const auto value = [&]() -> std::optional<std::string> {
      if (i + 1 < arguments.size()) return arguments[++i];
      parsed.error = argument + " needs a value";
      return std::nullopt;
    };
    // Tested before the options, so that "-" is an input and, after "--", so is a name like
    // "--new".
    if (options_ended || argument == kStandardInput || argument.empty() || argument[0] != '-') {
      if (input) {
        parsed.error = "more than one input: " + *input + " and " + argument;
        return parsed;
      }
      input = argument;
    } else if (argument == "--") {
      options_ended = true;
    } else if (argument == "--help" || argument == "-h") {
      // Returning here skips the checks below, so "- --help" is no error though it names no
      // output.
      options.request = ForkprintOptions::Request::kHelp;
      return parsed;
    } else if (argument == "--version") {
      options.request = ForkprintOptions::Request::kVersion;
      return parsed;
    } else if (argument == "--text") {
      options.text = true;
    } else if (argument == "--new") {
      options.only_new = true;
    } else if (argument == "--paper") {
      const auto name = value();
      if (!name) return parsed;
      const auto paper = paper_named(*name);
      if (!paper) {
        parsed.error = "unknown paper " + *name + " (letter or a4)";
        return parsed;
      }
      options.paper = *paper;
    } else if (argument == "-o") {
      options.pdf = value();
      if (!options.pdf) return parsed;
    } else if (argument == "--png") {
      options.png_prefix = value();
      if (!options.png_prefix) return parsed;
    } else {
      parsed.error = "unknown option " + argument;
      return parsed;
    }
  }
  if (input) options.input = *input;
  // Checked only after the loop, since --new may come before or after the "-".
  if (options.only_new && options.input == kStandardInput) {
    parsed.error = "--new needs a file, whose reports printed so far it remembers";
    return parsed;
  }
  // --png alone does not stop the default PDF of a named file, but is output enough for standard
  // input.
  if (!options.pdf && !options.text) {
    if (options.input != kStandardInput) {
      options.pdf = options.input + ".pdf";
    } else if (!options.png_prefix) {
      parsed.error = "standard input needs -o, --png or --text to say where the pages go";
    }
  }
  return parsed;
}

}  // namespace forkwise
