#include <gtest/gtest.h>

#include "platform/launcher.h"

namespace forkwise {
namespace {

// The test program itself stands in for a program of the system: it sits in
// the folder the launcher looks in.
TEST(ExecLauncher, StartsOnlyPlainNamesFromItsOwnFolder) {
  auto launcher = make_exec_launcher();
  EXPECT_TRUE(launcher->can_start("platform_tests"));
  for (const char* name :
       {"", ".", "..", "../forkwise", "tests/platform_tests", "/bin/sh", "no_such_program"}) {
    EXPECT_FALSE(launcher->can_start(name)) << name;
  }
  EXPECT_FALSE(launcher->start("../forkwise").empty()) << "refused without running anything";
}

}  // namespace
}  // namespace forkwise
