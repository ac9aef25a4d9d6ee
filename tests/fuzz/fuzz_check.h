// What a fuzz target holds of every input: a property that fails ends the
// run with what broke, so libFuzzer keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace forkwise::fuzz {

inline void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace forkwise::fuzz
