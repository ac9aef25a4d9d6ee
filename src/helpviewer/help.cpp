#include "helpviewer/help.h"

namespace forkwise {

Outcome run_help(Console& console) {
  console.color(15, 1, 1);
  console.cls();
  console.wait_key();
  return Outcome{};
}

}  // namespace forkwise
