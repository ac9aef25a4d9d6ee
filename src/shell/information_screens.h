// The two screens of the main menu that only show text: warranty and tools.
#pragma once

#include <array>
#include <string_view>

#include "platform/console.h"
#include "shell/next.h"

namespace forkwise {

// Written at column 3 of rows 8 to 22, inside the screen frame.
extern const std::array<std::string_view, 15> kDisclaimerLines;
// Written one per row from row 10, column 1.
extern const std::array<std::string_view, 9> kToolsLines;

// The frame and the disclaimer lines, in the current colour.
void show_disclaimer(Console& console);

// Main menu choice 6: the disclaimer in bright white on blue until a key.
// Returns MainMenu.
Next show_warranty(Console& console);

// Main menu choice 8: the companion tools in brown until a key. Returns
// MainMenu.
Next show_tools(Console& console);

}  // namespace forkwise
