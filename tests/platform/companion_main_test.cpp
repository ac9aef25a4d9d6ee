// The companion tools' runner: the command line first, then the tool's own
// start, and the terminal only for a dialogue.
#include "platform/companion_main.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "support/scripted.h"

namespace forkwise {
namespace {

// What one run left behind, gathered from the two callbacks and the two streams. The optionals
// tell a callback that never ran from one that ran and was handed an empty value.
struct ToolRun {
  // No case expects -1, so a run that never set its exit code can't pass by luck.
  int exit_code = -1;
  std::optional<std::string> option;  // what the start was given; empty when it never ran
  std::optional<std::vector<std::string>> protected_files;  // empty when no terminal was taken
  std::string out;
  std::string errors;
};

// Both callbacks write into r by reference, so r is complete only once run_companion has returned;
// the stream texts are copied in last.
ToolRun run(std::vector<const char*> args, const ToolStart& result) {
  ToolRun r;
  VirtualClock clock;
  const Companion tool{
      .help = {"tool", "What it does.\n", "--own | --help | --version"},
      .own_option = "--own",
      .protected_files = {"FORKBASE"},
      .start =
          [&](std::string_view option) {
            r.option = std::string(option);
            return result;
          },
  };
  std::ostringstream out;
  std::ostringstream errors;
  // args is this function's own copy, so the program name can go in front as argv[0] while the
  // cases list only what follows it.
  args.insert(args.begin(), "tool");
  r.exit_code =
      run_companion(static_cast<int>(args.size()), args.data(), tool, out, errors,
                    [&](std::vector<std::string> protected_files) {
                      // Reaching this callback is the sign that a terminal was wanted; it also
                      // shows which list the tool's protected files arrived as.
                      r.protected_files = protected_files;
                      return Platform{
                          .open_terminal = [&] { return std::make_unique<ScriptedTerminal>(clock); },
                          .clock = std::make_unique<VirtualClock>(),
                          .files = make_posix_file_system(),
                          .printer = [](const DeviceWaits&) -> PrinterSinkFactory {
                            return [] { return std::make_unique<MemoryPrinterSink>(); };
                          },
                          .launcher = std::make_unique<FakeLauncher>(),
                          .errors = &errors,
                      };
                    });
  r.out = out.str();
  r.errors = errors.str();
  return r;
}

TEST(CompanionMain, AnswersTheCommandLineThenStartsTheToolAsItSays) {
  const ProgramBody dialogue = [](Console& console) { return console.end_program(Exit{4}); };
  const std::vector<std::string> kProtected{"FORKBASE"};
  struct Case {
    const char* name;
    std::vector<const char*> args;
    ToolStart start;
    int exit_code;
    // An empty string means the start ran without an option, nullopt that the command line was
    // answered before it.
    std::optional<std::string> option;
    bool terminal;
    std::string errors;
  };
  // Exit{9} marks the cases whose start must not run: none of them expects 9, so a start called by
  // mistake shows in the exit code as well as in the option.
  const Case cases[] = {
      {"--help answers alone", {"--help"}, Exit{9}, 0, std::nullopt, false, ""},
      {"an unknown argument",
       {"--bogus"},
       Exit{9},
       2,
       std::nullopt,
       false,
       "tool: unexpected argument '--bogus'\n"},
      {"the own option with more",
       {"--own", "x"},
       Exit{9},
       2,
       std::nullopt,
       false,
       "tool: unexpected argument"},
      {"the own option", {"--own"}, Exit{0}, 0, "--own", false, ""},
      {"a fault before the screen",
       {},
       ToolFault{"FORKBASE is not here."},
       1,
       "",
       false,
       "tool: FORKBASE is not here.\n"},
      {"done without the screen", {}, Exit{3}, 3, "", false, ""},
      {"a dialogue on the terminal", {}, dialogue, 4, "", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolRun r = run(c.args, c.start);
    EXPECT_EQ(r.exit_code, c.exit_code);
    EXPECT_EQ(r.option, c.option);
    EXPECT_EQ(r.protected_files, c.terminal ? std::optional(kProtected) : std::nullopt);
    // Only the beginning is compared, so a case may give "tool: unexpected argument" and leave the
    // rest open.
    EXPECT_EQ(r.errors.substr(0, c.errors.size()), c.errors);
    // An empty beginning matches any text, so silence needs its own check.
    if (c.errors.empty()) {
      EXPECT_EQ(r.errors, "");
    }
  }
  // The expected usage line is exactly 40 characters long; the help text that follows it is left
  // out of the comparison.
  EXPECT_EQ(run({"--help"}, Exit{9}).out.substr(0, 40), "usage: tool [--own | --help | --version]");
}

}  // namespace
}  // namespace forkwise
