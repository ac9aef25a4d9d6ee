// Golden screens: a screen compared with a reviewed text file under tests/golden.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/screen.h"

namespace forkwise::testing {

// Compares the screen's 25 rows (and, with colours, its colour maps) with the
// golden file `name` (e.g. "main_menu.txt"). The failure names the first row
// that differs. With FORKWISE_UPDATE_GOLDEN=1 in the environment the file is
// written instead.
::testing::AssertionResult matches_golden(const Screen& screen, std::string_view name,
                                          bool with_colors = true);

// Compares bytes (a printer stream) with a golden file; shows the first
// differing byte offset. FORKWISE_UPDATE_GOLDEN=1 writes the file.
::testing::AssertionResult matches_golden_bytes(const std::string& bytes, std::string_view name);

// Shows a printer stream readably: control bytes as <n>.
std::string visible_bytes(std::string_view bytes);

}  // namespace forkwise::testing
