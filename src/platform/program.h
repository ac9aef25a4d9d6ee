// How a program ends: with an exit code, or by starting another program of
// the system in its place. Endings are values that the program's loop
// returns to its run; only the rare stops from deep inside unwind.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <variant>

namespace forkwise {

class Console;

struct Exit {
  int code = 0;
  bool operator==(const Exit&) const = default;
};

struct RunProgram {
  std::string name;  // "forkwise", "forkinfo"
  bool operator==(const RunProgram&) const = default;
};

using Ending = std::variant<Exit, RunProgram>;

// A program: its whole dialogue on a console, to its ending.
using ProgramBody = std::function<Ending(Console&)>;

// Thrown only by the stops from deep inside a dialogue (a printer fault, the
// menu's argument check; see Console::stop_program); caught only by
// run_guarded, where the program runs.
class ProgramStop : public std::exception {
 public:
  explicit ProgramStop(Exit exit) : exit_(exit) {}
  Exit exit() const { return exit_; }
  const char* what() const noexcept override { return "program stop"; }

 private:
  Exit exit_;
};

// Runs the program on the console: its ending, or the exit of a deep stop.
Ending run_guarded(Console& console, const ProgramBody& body);

}  // namespace forkwise
