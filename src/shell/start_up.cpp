#include "shell/start_up.h"

namespace forkwise {

Outcome start_main_program(Console& console) {
  console.color(15, 0, 0);
  console.cls();
  console.wait_key();
  return Outcome{};
}

}  // namespace forkwise
