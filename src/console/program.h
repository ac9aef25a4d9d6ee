// How a program ends: an exit code, or the name of the program that takes over.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace forkwise {

class Console;

struct Outcome {
  int exit_code = 0;
  std::string start_program;  // empty: just end
};

// Thrown by the few stops from deep inside a dialogue (a printer fault, the
// menu's argument check, a hand-off); caught only where the program runs.
class ProgramStop : public std::exception {
 public:
  explicit ProgramStop(Outcome outcome) : outcome_(std::move(outcome)) {}
  const Outcome& outcome() const { return outcome_; }
  const char* what() const noexcept override { return "program stop"; }

 private:
  Outcome outcome_;
};

// Runs `body` against the given console and turns a ProgramStop into its
// outcome. (Defined here, inline; run_in_terminal uses it too.)
inline Outcome run_guarded(Console& console, const std::function<Outcome(Console&)>& body) {
  try {
    return body(console);
  } catch (const ProgramStop& stop) {
    return stop.outcome();
  }
}

// The whole life of a program in the real terminal: checks that stdin and
// stdout are a terminal, sets up the terminal, the clock, the printer and the
// launcher, runs `body`, restores the terminal on every way out, then exits
// or starts the program named by the outcome. Returns the exit code for main.
int run_in_terminal(const std::function<Outcome(Console&)>& body);

}  // namespace forkwise
