#include "text/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace forkwise {
namespace {

constexpr ProgramHelp kHelp{"forkwise", "\nWhat it does.\n"};

TEST(CommandLine, AnswersHelpVersionAndAnythingElse) {
  struct Case {
    std::vector<const char*> arguments;  // after the program's name
    std::optional<int> exit_code;
    std::string out;
    std::string errors;
  };
  const std::string usage = "usage: forkwise [--help | --version]\n";
  const Case cases[] = {
      {{}, std::nullopt, "", ""},  // the program runs as ever
      {{"--help"}, 0, usage + "\nWhat it does.\n", ""},
      {{"--version"}, 0, version_text("forkwise"), ""},
      {{"-h"}, 2, "", "forkwise: unexpected argument '-h'\n" + usage},
      {{"FORKBASE"}, 2, "", "forkwise: unexpected argument 'FORKBASE'\n" + usage},
      {{""}, 2, "", "forkwise: unexpected argument ''\n" + usage},
      {{"--help", "--version"}, 2, "", "forkwise: unexpected argument '--version'\n" + usage},
      {{"--version", "x"}, 2, "", "forkwise: unexpected argument 'x'\n" + usage},
  };
  for (const auto& c : cases) {
    std::vector<const char*> argv{"/usr/bin/forkwise"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    std::ostringstream out;
    std::ostringstream errors;
    SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments[0]);
    EXPECT_EQ(answer_command_line(static_cast<int>(argv.size()), argv.data(), kHelp, out, errors),
              c.exit_code);
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(errors.str(), c.errors);
  }
}

// The version's first line is the program's name and version alone, as scripts
// read it; the lines after it name the copyright holder and the licence, and
// every line fits an 80-column terminal.
TEST(CommandLine, TheVersionTextNamesTheLicence) {
  const std::string text = version_text("forkinfo");
  EXPECT_EQ(text.substr(0, text.find('\n')), std::string("forkinfo ") + FORKWISE_VERSION);
  EXPECT_NE(text.find("Copyright (c) 2026 The Forkwise developers\n"), std::string::npos);
  EXPECT_NE(text.find("MIT licence"), std::string::npos);
  EXPECT_NE(text.find("public domain"), std::string::npos);
  ASSERT_EQ(text.back(), '\n');
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    EXPECT_LT(end - start, 80u) << text.substr(start, end - start);
  }
}

// A program with an option of its own answers it first; the usage line names it.
TEST(CommandLine, TheUsageLineNamesAProgramsOwnOption) {
  constexpr ProgramHelp kListHelp{"forklist", "\nLists.\n", "--csv | --help | --version"};
  const char* argv[] = {"forklist", "--cvs"};
  std::ostringstream out;
  std::ostringstream errors;
  EXPECT_EQ(answer_command_line(2, argv, kListHelp, out, errors), 2);
  EXPECT_EQ(errors.str(),
            "forklist: unexpected argument '--cvs'\nusage: forklist [--csv | --help | --version]\n");
}

}  // namespace
}  // namespace forkwise
