// forkprint: printer streams as PDF, PNG or text.
#include "printview/forkprint.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return forkwise::run_forkprint(arguments, std::cin, std::cout, std::cerr);
}
