/*
 * Runs a program body and turns a ProgramStop thrown inside it into an ordinary Exit ending.
 */
#include "platform/program.h"

namespace forkwise {

Ending run_guarded(Console& console, const ProgramBody& body) {
  try {
    return body(console);
  } catch (const ProgramStop& stop) {
    return stop.exit();
  }
}

}  // namespace forkwise
